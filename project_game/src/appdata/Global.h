#pragma once
#include <cstdint>
#include <string>

#include "appdata/GameConfiguration.h"
#include "appdata/ProfileManager.h"

class VyrBase;

// The game's one global object, alive as long as the engine object: it owns the configuration and
// high-score record, the player profiles and the resource holder, applies the configuration to the
// engine's services and saves the user data. The game derives its own kind with the start-up hook.
class Global {
public:
    // Loads the configuration first, then the profiles.
    Global();
    // Deletes the resource holder, then saves the profiles and the configuration (with this run's play time).
    virtual ~Global();
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // Pushes the first screens once everything is loaded.
    virtual void onStartup() = 0;

    // Frame rate, audio rate and volumes, display options, text shadows and the joystick dead zone from
    // the configuration; a width or height of -1 keeps the current display size.
    void applyConfiguration(int32_t width, int32_t height);
    // Writes the profiles and the configuration as they are (no play time added), then the engine's settings.
    void saveUserData();

    GameConfiguration gameConfiguration;
    ProfileManager profileManager;
    // Holds every resource as its children; deleting it deletes them all.
    VyrBase* rootObject = nullptr;
    // A web address a menu leaves to be opened after the program exits.
    std::u16string linkText;
    // Rank of the high-score entry made by the last finished game, -1 for none.
    int32_t lastHighScoreIndex = -1;
};

extern Global* global;

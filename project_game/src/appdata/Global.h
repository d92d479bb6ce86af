#pragma once
#include <cstdint>
#include <string>

#include "appdata/GameConfiguration.h"
#include "appdata/ProfileManager.h"

class ContextManager;
class ContextMenuBackground;
class ContextSnow;
class FontQuad;
class GUItheme;
class VyrBase;

// The game's one global object, alive as long as the engine object: it owns the configuration and
// high-score record, the player profiles, the screen stack and the resource holder, applies the configuration
// to the engine's services and saves the user data. The game derives its own kind, which starts the program.
class Global {
public:
    // Loads the configuration first, then the profiles.
    Global();
    // Deletes the screen stack and the resource holder, then saves the profiles and the configuration (with this run's play time).
    virtual ~Global();
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // Called by the loader's last step: pushes the first screens once everything is loaded.
    virtual void onStartup() = 0;
    // Whether a game's sessions have the fonts and pictures to draw their display, background and overlays with:
    // the game's always do once its loader has run.
    virtual bool drawsSessions() const { return true; }

    // Frame rate, audio rate and volumes, display options, text shadows and the joystick dead zone from
    // the configuration; a width or height of -1 keeps the current display size.
    void applyConfiguration(int32_t width, int32_t height);
    // What the screen stack takes from the configuration: the fire controls that skip a screen.
    void applyControls();
    // Writes the profiles and the configuration as they are (no play time added), then the engine's settings;
    // false when the profiles or the configuration could not be written.
    bool saveUserData();

    GameConfiguration gameConfiguration;
    ProfileManager profileManager;
    // The game fonts, made by the loader; resources, so deleted with the resource holder.
    FontQuad* fontTiny = nullptr;
    FontQuad* fontSmall = nullptr;
    FontQuad* fontSmallOutline = nullptr;
    FontQuad* fontMedium = nullptr;
    FontQuad* fontLarge = nullptr;
    ContextManager* contextManager = nullptr;
    // The two looks of the themed GUI items, made after loading by the game's kind, which deletes them.
    GUItheme* themeStandard = nullptr;
    GUItheme* themeMinimal = nullptr;
    // The star background and the snow layer that the menu screens share, made after loading by the game's
    // kind, which deletes them.
    ContextMenuBackground* menuBackground = nullptr;
    ContextSnow* snow = nullptr;
    // Holds every resource as its children; deleting it deletes them all.
    VyrBase* rootObject = nullptr;
    // A web address a menu leaves to be opened after the program exits.
    std::u16string linkText;
    // Rank of the high-score entry made by the last finished game, -1 for none.
    int32_t lastHighScoreIndex = -1;
};

extern Global* global;

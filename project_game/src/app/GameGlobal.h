#pragma once
#include <cstdint>

#include "appdata/Global.h"

// The game's global object: pushes the first screen at start-up and opens games from the start screens.
class GameGlobal : public Global {
public:
    GameGlobal() = default;
    ~GameGlobal() override = default;

    // Gives the running engine the game's texts, creates the global game object and starts the loader.
    static void launch();

    // The first screen is the main menu.
    void onStartup() override;
};

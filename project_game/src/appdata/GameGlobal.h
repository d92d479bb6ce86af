#pragma once
#include <cstdint>

#include "appdata/Global.h"

// The game's global object: pushes the first screen at start-up.
class GameGlobal : public Global {
public:
    GameGlobal() = default;
    ~GameGlobal() override = default;

    // The first screen is the main menu.
    void onStartup() override;
};

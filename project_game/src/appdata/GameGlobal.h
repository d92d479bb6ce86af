#pragma once
#include <cstdint>

#include "appdata/Global.h"

// The game's global object: pushes the main menu at start-up.
class GameGlobal : public Global {
public:
    GameGlobal() = default;
    ~GameGlobal() override = default;

    void onStartup() override;
};

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/V3.h"

// What the heads-up display shows of the local player and the session in one frame, read from the world
// before anything is drawn.
struct HudReadings {
    // One player's line on the scoreboard of network and playback games.
    struct ScoreRow {
        std::u16string name;
        uint32_t colour = 0;
        int32_t score = 0;
        int32_t lives = 0;
        // Seconds.
        float ping = 0;
    };

    int32_t score = 0;
    int32_t lives = 0;
    int32_t missiles = 0;
    int32_t powerLevel = 0;
    int32_t food = 0;
    // 1 cool .. 0 overheated.
    float heatReserve = 1;
    bool overheated = false;
    // Damage the player's bullets and blasts have dealt since the last reading.
    int32_t damageDealt = 0;
    bool destructionMeterOn = false;
    bool progressVisible = false;
    // Share of the wave's counted enemy health destroyed, 0..1.
    float progress = 0;
    // The pointer the player sends with its input, and whether the ship follows it.
    V3 pointer;
    bool pointerSteering = false;
    // Network and playback games show every record's score, lives and ping, in the order of the player list; the
    // board behind them is as tall as the players counted (a saved game's placeholder record is not one).
    bool scoreboardOn = false;
    std::vector<ScoreRow> scoreboard;
    int32_t playerCount = 0;
};

#pragma once
#include <array>
#include <string>
#include <vector>

#include "appdata/Stats.h"

class GameController;

// What the controller draws over the session while the engine's debug drawing is on: a crosshair at the centre
// with the camera rail's speed, the outlines of the session's rectangles, the HUD band, and on the server the
// statistics of the wave, the planet and the game side by side.
class ControllerDebugOverlay {
public:
    using Row = std::array<std::u16string, 3>;

    // One row per statistic: the labelled wave value, then the planet and game values.
    static std::vector<Row> statisticsRows(const Stats& wave, const Stats& planet, const Stats& game);
    // The crosshair at the centre and the camera rail's speed and acceleration.
    static void renderCentre(const GameController& controller);
    static void renderStatistics(const GameController& controller);
    // `shownScale` is the zoom the camera shows now, by which the HUD band grows.
    static void renderRectangles(const GameController& controller, float shownScale);
};

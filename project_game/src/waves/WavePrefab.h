#pragma once
#include "waves/Wave.h"

class EditorLevel;
class SessionWorld;

// A wave played from the planet's level file: it builds nothing itself. The level's trigger points, fired by
// the session as the camera passes them, place the enemies; the wave brings the level's collision circles
// into play while they are in the level camera's view. The tenth wave of the planet is its boss wave, named
// after the planet's boss.
class WavePrefab : public Wave {
    VYR_CLASS(WavePrefab)
public:
    // The server's collision pass after the base tick.
    void tick(double time, double dt) override;
    void local_showIntro() override;
    void local_createWave() override {}

private:
    // Every collision circle of the level that has no helper and meets the level camera's view gets one.
    static void spawnCollisionHelpers(SessionWorld& world, EditorLevel& level);
};

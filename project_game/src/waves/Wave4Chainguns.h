#pragma once
#include <cstdint>

#include "waves/Wave.h"

class BarrierBase;
class Formation;

// Four chainguns move in from beyond the corners to the centres of the quadrants inside a frame of twenty bent
// barriers, under a safe-zone banner; while the wave runs the starfield turns every three seconds toward the
// next corner of the screen.
class Wave4Chainguns : public Wave {
    VYR_CLASS(Wave4Chainguns)
public:
    static constexpr int32_t kGuns = 4;
    static constexpr int32_t kRowBarriers = 6;
    static constexpr int32_t kColumnBarriers = 4;

    Wave4Chainguns();
    void tick(double time, double dt) override;
    void local_showIntro() override;
    void local_createWave() override;

    // Server only: the seconds since the starfield last turned, the seconds between turns and the corner it
    // points at (0 upper right, 1 upper left, 2 lower left, 3 lower right; -1 before the first turn).
    double directionTimer = 0;
    double directionPeriod = 3.0;
    int32_t directionCorner = -1;

private:
    void server_turnStarfield(double dt);
    // A frame barrier bent by 0, pi / 8 or pi / 4 (kind 0, 1 or 2), secondary, in the scene.
    static BarrierBase* addFrameBarrier(Formation& formation, int32_t kind);
};

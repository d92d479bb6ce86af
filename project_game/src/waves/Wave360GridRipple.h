#pragma once
#include <cstdint>

#include "waves/WaveVariantZoom.h"

class Enemy;

// A grid of knots around the centre of the view pulsating with a circular ripple: every knot but those of the
// centre holds a queue of enemies (two, or three the second time) that fly in one at a time from the edge of
// the view, the corners bombs, while the starfield turns full circle.
class Wave360GridRipple : public WaveVariantZoom {
    VYR_CLASS(Wave360GridRipple)
public:
    Wave360GridRipple();

    void tick(double time, double dt) override;
    void local_showIntro() override;
    void local_createWave() override;

    // Server only: the starfield turns every `directionPeriod` seconds.
    double directionTimer = 0;
    double directionPeriod = 0.5;
    double elapsedTime = 0;

private:
    // Member m of the knot (column, row) of a grid of `columns` x `rows`.
    Enemy* makeMember(int32_t column, int32_t row, int32_t m, int32_t columns, int32_t rows) const;
};

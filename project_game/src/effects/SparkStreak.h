#pragma once
#include <cstdint>

#include "core/BlockPool.h"
#include "media/Renderable.h"

// A streak that shoots out along its angle, easing out, while its tail starts a quarter of its life later
// and overtakes the head (the tail aims 25% further): the streak grows, shrinks and is gone. Always drawn.
class SparkStreak : public Renderable, public PoolAllocated {
    VYR_CLASS(SparkStreak)
public:
    SparkStreak(Skin* skin, float x, float y, float z, float distance, float angle, uint32_t colour, double rate);

    void tick(double time, double dt) override;

    V3 start;
    float angle = 0;
    float distance = 0;
    double rate = 1;
    V3 direction;
};

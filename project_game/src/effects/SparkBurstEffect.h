#pragma once
#include <cstdint>

#include "media/Renderable.h"

// A flash ("flareBig:0") that shrinks away in a quarter of a second, with spark streaks over a fan drawn
// beneath it. Coloured sparks use "spark:0"; colour 0 gives white "spark:1" sparks and an orange flash.
class SparkBurstEffect : public Renderable {
    VYR_CLASS(SparkBurstEffect)
public:
    SparkBurstEffect(int32_t count, float x, float y, float z, float distA, float distB, float dir, float spread,
                     uint32_t colour, float flashScale, double rate);

    void tick(double time, double dt) override;
    // The sparks first, then the flash on top.
    void render() override;

    float flashScale = 1;
};

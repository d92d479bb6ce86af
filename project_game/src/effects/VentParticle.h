#pragma once
#include "effects/GlintSparkle.h"

// A vent particle ("particleVent:0"): flies out on a widening spiral and shrinks away, without turning.
class VentParticle : public GlintSparkle {
    VYR_CLASS(VentParticle)
public:
    VentParticle(float x, float y, float z, float distance, float angle, uint32_t colour, double rate);

protected:
    void pose(float p) override;
};

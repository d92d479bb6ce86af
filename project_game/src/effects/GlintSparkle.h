#pragma once
#include <cstdint>
#include <string>

#include "media/Renderable.h"

// A sparkle ("glint:0") that flies out, easing out, spinning and shrinking away over 1 / rate seconds.
class GlintSparkle : public Renderable {
    VYR_CLASS(GlintSparkle)
public:
    GlintSparkle(float x, float y, float z, float distance, float angle, uint32_t colour, double rate);

    void tick(double time, double dt) override;

    V3 start;
    V3 end;
    double rate = 1;
    float swirl = 0;

protected:
    GlintSparkle(const std::u16string& frame, float x, float y, float z, float distance, float angle, uint32_t colour,
                 double rate);
    // Position, turn and scale at progress p (0..1).
    virtual void pose(float p);
};

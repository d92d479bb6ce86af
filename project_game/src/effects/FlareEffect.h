#pragma once
#include <cstdint>

#include "media/Renderable.h"

// A flash that flickers (a fresh random size every tick) and shrinks away over 1 / rate seconds.
class FlareEffect : public Renderable {
    VYR_CLASS(FlareEffect)
public:
    // The skin by size: up to 2 the first frame of "flareSmall", above it "flareBig:0" at half the size.
    FlareEffect(float x, float y, float z, uint32_t colour, float size, double rate);
    FlareEffect(Skin* skin, float x, float y, float z, uint32_t colour, float size, double rate);

    // Advances the flare's own progress; the flare keeps no age of its own.
    void tick(double time, double dt) override;

    float progress = 0;
    float size = 1;
    double rate = 1;
};

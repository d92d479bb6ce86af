#pragma once
#include <cstdint>

#include "widgets/FlyingSpriteLayer.h"

class Texture;

// Sprites that fly out over a fan and play through the frames of a sheet (explosions, smoke, sparkles), held as a
// layer of its own; the burst removes itself once the last one is gone. Effects are local to each peer: never
// registered, never replicated, their random values from the process's own generator.
class ParticleBurst : public FlyingSpriteLayer {
    VYR_CLASS(ParticleBurst)
public:
    ParticleBurst(int32_t count, float x, float y, float z, float distA, float distB, float dir, float spread,
                  float scaleA, float scaleB, uint32_t colour, Texture* sheet, double rateA, double rateB);

    void tick(double time, double dt) override;
};

#pragma once
#include <cstdint>
#include <vector>

#include "effects/ParticleEmitter.h"
#include "widgets/FlyingSpriteLayer.h"

class Texture;

// Sprites that fly out over a fan and play through the frames of a sheet (explosions, smoke, sparkles), held in
// bulk by one layer, the burst's child; the burst removes itself once the last sprite is gone. Effects are local to
// each peer: never registered, never replicated, their random values from the process's own generator.
class ParticleBurst : public ParticleEmitter {
    VYR_CLASS(ParticleBurst)
public:
    ParticleBurst(int32_t count, float x, float y, float z, float distA, float distB, float dir, float spread,
                  float scaleA, float scaleB, uint32_t colour, Texture* sheet, double rateA, double rateB);

    void tick(double time, double dt) override;

    const std::vector<FlyingSpriteLayer::Sprite>& sprites() const { return layer->sprites(); }

private:
    FlyingSpriteLayer* layer;
};

#pragma once
#include <cstdint>
#include <memory>

#include "core/V3.h"
#include "core/VyrBase.h"
#include "media/Renderable.h"

// A rocket's exhaust: a fixed pool of particles recycled from the nozzle, spread across its width, each
// living 1/8 to 1/4 s and fading as it flies. A member of its owner, which ticks and draws it and writes
// the nozzle's placement whenever it changes.
class ExhaustTrail : public VyrBase {
    VYR_CLASS(ExhaustTrail)
public:
    struct Particle {
        Renderable sprite;
        float life = 0;
        float lifeRate = 0;
        V3 velocity;
    };

    explicit ExhaustTrail(int32_t _count = 1);

    void tick(double time, double dt) override;
    void render() override;

    float x = 0;
    float y = 0;
    float particleScale = 1.0f;
    float direction = 0;
    float width = 8.0f;
    float speed = 100.0f;
    UColor colour = 0xFFFFFFFF;
    std::unique_ptr<Particle[]> particles;
    int32_t count = 0;

private:
    void respawn(Particle& p);
};

#pragma once
#include <cstdint>

#include "core/VyrBase.h"
#include "base/EffectSupport.h"

// An invisible burst: it creates its pieces at once as its children, ticks and draws them, and removes
// itself once the last one is gone. Effects are local to each peer: never registered, never replicated,
// their random values from the process's own generator.
class ParticleEmitter : public VyrBase {
    VYR_CLASS(ParticleEmitter)
public:
    ParticleEmitter() = default;

    void tick(double time, double dt) override;

protected:
    // Appends `count` pieces made by `make` in order (none for a count of 0 or less).
    template <class Make>
    void emit(int32_t count, Make make)
    {
        for (int32_t i = 0; i < count; ++i) {
            addChild(make());
        }
    }

    // Appends `count` pieces (x, y, z, distance, angle, colour, rate) spread over a fan.
    template <class Piece>
    void emitOverFan(int32_t count, float x, float y, float z, float distA, float distB, float dir, float spread,
                     uint32_t colour, double rate)
    {
        emit(count, [&] {
            const BurstDraw d = drawFan(dir, spread, distA, distB, true);
            return new Piece(x, y, z, d.distance, d.angle, colour, rate);
        });
    }
};

/*
 * Recycles a fixed pool of sprites: tick moves, fades and ages each one and calls respawn when its
 * life reaches 1. respawn reads the nozzle fields, so a change to them affects only particles
 * launched afterwards.
 */
#include "effects/ExhaustTrail.h"

#include <cmath>
#include <numbers>

#include "base/EffectSupport.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(ExhaustTrail, VyrBase);

ExhaustTrail::ExhaustTrail(int32_t _count)
    : particles(std::make_unique<Particle[]>(static_cast<size_t>(_count)))
    , count(_count)
{
    Skin* skin = findFrame(u"particleExhaust:0");
    for (int32_t i = 0; i < count; ++i) {
        Particle& p = particles[static_cast<size_t>(i)];
        p.sprite.bSkipVisibility = true;
        p.sprite.setSkin(skin);
        respawn(p);
    }
    // Hidden, each with a random part of its life gone, so the particles start one by one.
    for (int32_t i = 0; i < count; ++i) {
        Particle& p = particles[static_cast<size_t>(i)];
        // The first placement used the default nozzle values and is not shown, since only the next
        // respawn clears this flag.
        p.sprite.bHidden = true;
        p.life = randomFraction();
    }
}

void ExhaustTrail::respawn(Particle& p)
{
    // v is the place across the nozzle, from -1 to 1, and sets life and size too: a middle
    // particle lasts 1/4 s at full scale, one at the edge 1/8 s at half scale.
    const float v = 2 * randomFraction() - 1;
    p.life = 0;
    p.lifeRate = 4 + 4 * std::fabs(v);
    const float s = (0.5f + 0.5f * std::cos(v * kHalfPi)) * particleScale;
    p.sprite.scale = V3(s, s, s);
    p.velocity = V3(std::cos(direction), std::sin(direction), 0) * speed;
    const V3 across(std::cos(direction + kHalfPi), std::sin(direction + kHalfPi), 0);
    p.sprite.setPosition(V3(x, y, 0) + across * (width / 2 * v));
    p.sprite.color = colour;
    p.sprite.bHidden = false;
}

void ExhaustTrail::tick(double, double dt)
{
    const auto step = static_cast<float>(dt);
    for (int32_t i = 0; i < count; ++i) {
        Particle& p = particles[static_cast<size_t>(i)];
        p.sprite.setPosition(p.sprite.position + p.velocity * step);
        // Uses the life before this step, which is still below 1, so alpha cannot turn negative.
        p.sprite.color = withAlpha(p.sprite.color, static_cast<int32_t>(255 - 255 * p.life));
        p.life += step * p.lifeRate;
        if (p.life >= 1) {
            respawn(p);
        }
    }
}

void ExhaustTrail::render()
{
    for (int32_t i = 0; i < count; ++i) {
        particles[static_cast<size_t>(i)].sprite.render();
    }
}

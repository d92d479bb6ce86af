#pragma once
#include <cstdint>

#include "effects/GlowRing.h"
#include "objects/CollectibleAnimation.h"
#include "objects/CollectibleGravityBounce.h"

// The wave's key: launched like a coin, falling and bouncing, worth 11111 points. Collected by a player, it
// adds a key to the profile on the machine where that player plays and gives the key bonus. A wobbling ring
// glows under it.
class CollectibleKey : public CollectibleGravityBounce {
    VYR_CLASS(CollectibleKey)
public:
    static constexpr int32_t kKeyBonus = 12;

    CollectibleKey();

    void tick(double time, double dt) override;
    void render() override;
    void onCollected(CollisionCircle* circle) override;

    // Replicated: the launch point (z is not sent).
    void setup(const V3& at);
    void local_setup(const V3& at) override;

    CollectibleAnimation animation{u"key", CollectibleAnimation::SPREAD_FULL};
    GlowRing glow{u"godcorona2:0", 4.0, 0xFFFFFFA0, 0.4f};
};

#pragma once
#include <cstdint>

#include "objects/CollectibleAnimation.h"
#include "objects/CollectibleGravityBounce.h"

// A coin of three sizes (0: 100 points, 1: 1000, 2: 10000) launched in a shared random direction; it falls,
// bounces and spins through the "coin" sheet. Counts as spawned at set-up and as collected when picked up.
class CollectibleCoin : public CollectibleGravityBounce {
    VYR_CLASS(CollectibleCoin)
public:
    CollectibleCoin();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void onCollected(CollisionCircle* circle) override;

    // Replicated: the size and the launch point (z is not sent).
    void setup(int32_t type, const V3& at);
    using CollectibleGravityBounce::local_setup;
    virtual void local_setup(int32_t type, const V3& at);

    // Points, tint and scale of a coin of size 0..2 (fatal for any other).
    static void applySize(GameObject& coin, int32_t size);
    // The reward every coin adds to the base credit: the sound on clients and the wave's collected count.
    static void rewardCoin(GameObject& coin);

    // The type before set-up: the one after the three sizes.
    static constexpr int32_t kNoType = 3;
    int32_t coinType = kNoType;
    CollectibleAnimation animation{u"coin", CollectibleAnimation::SPREAD_SHORT};
};

#pragma once
#include <cstdint>

#include "objects/Collectible.h"
#include "objects/CollectibleAnimation.h"

// A coin that drifts with a velocity of its own (at least 10 units per second unless it stands still), spins,
// and disappears after 60 seconds. Sizes 1..3 are worth 100, 1000 and 10000 points; its reward is the coin's.
class CollectibleFloatingCoin : public Collectible {
    VYR_CLASS(CollectibleFloatingCoin)
public:
    static constexpr float kLeastSpeed = 10.0f;

    CollectibleFloatingCoin();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void onCollected(CollisionCircle* circle) override;

    // Replicated: size, position and velocity (no z sent).
    void setup(int32_t type, const V3& at, const V3& newVelocity);
    virtual void local_setup(int32_t type, const V3& at, const V3& newVelocity);

    // Server only: a coin of the type let go at `at`, drifting against the starfield's travel at `speed`, into the
    // collectibles group. Nothing without a session.
    static void releaseAgainstTravel(int32_t type, const V3& at, float speed);

    // The type before set-up: the one after the three sizes 1..3.
    static constexpr int32_t kNoType = 4;
    int32_t coinType = kNoType;
    CollectibleAnimation animation{u"coin", CollectibleAnimation::SPREAD_SHORT};
    V3 velocity;
    double lifeTime = 60.0;
};

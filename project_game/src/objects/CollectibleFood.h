#pragma once
#include <cstdint>

#include "objects/CollectibleGravityBounce.h"

// Food of ten types ("food:0".."food:9"), launched like a coin, falling, bouncing and spinning. Its food units
// go to the collecting player's food count (type 9 also gives a bonus); the wave counts the units spawned and
// collected.
class CollectibleFood : public CollectibleGravityBounce {
    VYR_CLASS(CollectibleFood)
public:
    static constexpr int32_t kTypes = 10;
    // The type that gives the collecting player a bonus besides its food.
    static constexpr int32_t kBonusType = 9;
    static constexpr int32_t kFoodBonus = 8;

    CollectibleFood();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void onCollected(CollisionCircle* circle) override;

    // Replicated: the type and the launch point (z is not sent).
    void setup(int32_t type, const V3& at);
    using CollectibleGravityBounce::local_setup;
    virtual void local_setup(int32_t type, const V3& at);

    int32_t foodValue = 0;
    // The type before set-up: the one after the ten kinds.
    static constexpr int32_t kNoType = kTypes;
    int32_t foodType = kNoType;
    float spinRate;
    float spinAngle;

private:
    // The eating sound of the type at the point, on clients.
    void playEatSound(const V3& at) const;
};

#pragma once
#include <cstdint>

#include "objects/CollectibleGravityBounce.h"

class Texture;

// Popcorn: one shared random frame of the "popcorn" sheet, launched like a coin, falling away without bounces
// and spinning; worth 1000 points and one food unit.
class CollectiblePopcorn : public CollectibleGravityBounce {
    VYR_CLASS(CollectiblePopcorn)
public:
    CollectiblePopcorn();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void onCollected(CollisionCircle* circle) override;

    // Replicated: the launch point (z is not sent) and the scale.
    void setup(const V3& at, float newScale);
    using CollectibleGravityBounce::local_setup;
    virtual void local_setup(const V3& at, float newScale);

    // The number of frames of the sheet; 0 without one.
    int32_t frameCount() const;

    uint8_t bGivesFood = 1;
    Texture* animation;
    int32_t frameIndex = 0;
    float spinRate;
};

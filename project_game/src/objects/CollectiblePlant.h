#pragma once
#include <cstdint>

#include "objects/Collectible.h"

// A cave plant flying out of a dead plant: it moves from its start towards an end point, sways, sinks and
// shrinks away over its duration of 1 to 3 seconds, after which the server removes it. Worth 5000 points.
class CollectiblePlant : public Collectible {
    VYR_CLASS(CollectiblePlant)
public:
    CollectiblePlant();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void onCollected(CollisionCircle* circle) override;

    // Replicated: start point (z is not sent), flight angle and distance, colour.
    void setup(const V3& at, float angle, float distance, uint32_t colour);
    virtual void local_setup(const V3& at, float angle, float distance, uint32_t colour);

    V3 startPoint;
    V3 endPoint;
    double duration = 0;
    double swayRate = 0;
    double swayPhase = 0;
    double age = 0;

private:
    // Position and scale at the current age.
    void place();
};

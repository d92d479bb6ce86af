#pragma once

#include "objects/Enemy.h"

class CollectiblePopcorn;

// A corn cob that flies along the commands its creator gives it, trailing glints, and bursts into popcorn when
// its flight has run out (a second after it began at the earliest) or when it is shot down.
class CornFirework : public Enemy {
    VYR_CLASS(CornFirework)
public:
    enum FireworkState : int32_t { FIREWORK_LAUNCHED = 0, FIREWORK_ARMED = 1 };

    CornFirework();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_onDeath(GameObject* attacker) override;

    // Replicated calls.
    void construct(float cobScale, const V3& newTargetPoint, float newBurstSize);
    virtual void local_constructFirework(float cobScale, const V3& newTargetPoint, float newBurstSize);
    void explode();
    void local_explode();

    // A new, unregistered pick-up of the kind this firework bursts into.
    virtual CollectiblePopcorn* createPopcorn();

    double glintTimer = 0;
    double glintInterval = 0.05;
    float burstSize = 0;
    // Kept for the creator; the flight does not read it.
    V3 targetPoint;
};

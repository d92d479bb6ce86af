#pragma once

#include "media/Renderable.h"
#include "objects/Collectible.h"
#include "objects/CollectibleAnimation.h"

// A weapon power-up drifting along the drop direction: collecting it raises the ship's weapon by one level. One
// reserved for a player glows in that player's colour, is collected by that player only and is left out of
// the wave's power-up counts.
class CollectiblePowerup : public Collectible {
    VYR_CLASS(CollectiblePowerup)
public:
    CollectiblePowerup();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void onCollected(CollisionCircle* circle) override;

    // Replicated: the position (z is not sent) and the reserved player, or none.
    void setup(const V3& at, PlayerInfo* player);
    virtual void local_setup(const V3& at, PlayerInfo* player);

    CollectibleAnimation animation{u"atom", CollectibleAnimation::SPREAD_SHORT};
    Renderable glow;
    V3 velocity;
};

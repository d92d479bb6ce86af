#pragma once
#include <cstdint>

#include "appdata/GameIds.h"
#include "media/Renderable.h"
#include "objects/Collectible.h"
#include "objects/CollectibleAnimation.h"

// A gift box carrying a weapon type (0..12), coloured by it, drifting along the drop direction. Collecting it
// switches the player's ship to that weapon at its current level, or raises the level by one when the ship
// already carries it.
class CollectibleGift : public Collectible {
    VYR_CLASS(CollectibleGift)
public:
    // The level whose reaching gives the "max power" bonus.
    static constexpr int32_t kMaxPowerLevel = 20;

    CollectibleGift();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void onCollected(CollisionCircle* circle) override;

    // Replicated: the weapon type and the position (z is not sent).
    void setup(int32_t type, const V3& at);
    virtual void local_setup(int32_t type, const V3& at);

    CollectibleAnimation boxAnimation{u"giftbox", CollectibleAnimation::SPREAD_SHORT};
    CollectibleAnimation bowAnimation{u"giftbow", CollectibleAnimation::SPREAD_SHORT};
    Renderable bow;
    // The type before set-up: no weapon.
    static constexpr int32_t kNoType = weapons::NONE;
    int32_t weaponType = kNoType;
    V3 velocity;
};

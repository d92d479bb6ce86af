#pragma once
#include "player/SuperWeapon.h"

// The ship's super weapon: a missile that flies to the centre of the world, or, with the mine bombs unlocked, a
// mine that goes off where it was dropped.
class SuperWeaponDefault : public SuperWeapon {
    VYR_CLASS(SuperWeaponDefault)
public:
    void local_fire(const V3& at, float angle) override;
};

#pragma once
#include "player/BulletFast.h"

// The family of the machine gun's bullets (its grades give the sprite and the flare's size): a flare where they
// hit.
class BulletMachineGun : public BulletFast {
    VYR_CLASS(BulletMachineGun)
public:
    BulletMachineGun();

    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;

    float flareSize = 1.0f;
};

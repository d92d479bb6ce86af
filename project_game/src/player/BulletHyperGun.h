#pragma once
#include "player/BulletFast.h"

// The family of the hyper gun's bullets (its grades give the sprite): a flare where they hit.
class BulletHyperGun : public BulletFast {
    VYR_CLASS(BulletHyperGun)
public:
    BulletHyperGun();

    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;
};

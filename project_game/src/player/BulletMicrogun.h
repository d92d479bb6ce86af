#pragma once
#include "player/BulletFast.h"

// The microgun satellite's bullet: a flare and four sparks thrown back from the target where it hits.
class BulletMicrogun : public BulletFast {
    VYR_CLASS(BulletMicrogun)
public:
    BulletMicrogun();

    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;
};

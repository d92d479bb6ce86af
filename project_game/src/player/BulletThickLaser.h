#pragma once
#include "player/BulletFast.h"

// A thick red laser bolt, three times the size of a fast bullet and 32 units wide to hit, that leaves a large
// flare where it hits.
class BulletThickLaser : public BulletFast {
    VYR_CLASS(BulletThickLaser)
public:
    BulletThickLaser();

    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;
};

#pragma once
#include "player/BulletFast.h"

// The gatling gun's bullet: a thin slug shown whole from launch; a small flare where it hits.
class BulletGatling : public BulletFast {
    VYR_CLASS(BulletGatling)
public:
    BulletGatling();

    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;
};

#pragma once
#include "base/Bullet.h"

// The fork weapon's bullet: flies straight at a constant speed whatever the level and goes on its first hit.
class BulletFork : public Bullet {
    VYR_CLASS(BulletFork)
public:
    static constexpr float kHitMargin = 8.0f;

    BulletFork();

    void tick(double time, double dt) override;
    void local_launch(PlayerInfo* owner, const V3& at, float angle);
    // Replicated launch; x, y and the angle travel as 16-bit floats, z arrives as 0.
    void launch(PlayerInfo* owner, const V3& at, float angle);

    float speed = 512.0f;
};

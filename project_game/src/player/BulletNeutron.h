#pragma once
#include "base/Bullet.h"

// The neutron weapon's bullet: flies straight, faster and with a wider hit margin by grade, and goes on its first
// hit with a green particle.
class BulletNeutron : public Bullet {
    VYR_CLASS(BulletNeutron)
public:
    BulletNeutron();

    void tick(double time, double dt) override;
    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;
    void local_launch(PlayerInfo* owner, const V3& at, float angle);
    // Replicated launch; x, y and the angle travel as 16-bit floats, z arrives as 0.
    void launch(PlayerInfo* owner, const V3& at, float angle);

    float hitMargin = 3.0f;
    float speed = 512.0f;
};

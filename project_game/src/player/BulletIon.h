#pragma once
#include "base/Bullet.h"

// The ion weapon's bullet: leaves slowly and speeds up, goes on its first hit with a spark burst.
class BulletIon : public Bullet {
    VYR_CLASS(BulletIon)
public:
    BulletIon();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;
    void local_launch(PlayerInfo* owner, const V3& at, float angle);
    // Replicated launch; x, y and the angle travel as 16-bit floats, z arrives as 0.
    void launch(PlayerInfo* owner, const V3& at, float angle);

    float hitMargin = 6.0f;
    float acceleration = 384.0f;
    float speed = 128.0f;
};

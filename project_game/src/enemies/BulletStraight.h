#pragma once
#include "base/Bullet.h"

// The base of the enemy bullets launched along a heading at a speed of their own, with no owner: the launch and
// the speed they carry. Subclasses fly and hit in their own way.
class BulletStraight : public Bullet {
    VYR_CLASS(BulletStraight)
public:
    void netReplicate(Packet& packet) override;

    // Body of each subclass's own launch call.
    void local_launch(const V3& at, float angle, float launchSpeed);

    float speed = 0;
};

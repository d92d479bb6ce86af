#pragma once
#include "media/Renderable.h"
#include "player/BulletFast.h"

// The family of the corn weapon's bullets: a streak with a kernel at its head. On a hit the kernel tumbles off
// away from the target (on every client, whatever the detail) and sparks fly; the streak itself flies on.
class BulletCorn : public BulletFast {
    VYR_CLASS(BulletCorn)
public:
    BulletCorn();

    void tick(double time, double dt) override;
    void render() override;
    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;

    Renderable kernel;
    uint8_t kernelGone = 0;
};

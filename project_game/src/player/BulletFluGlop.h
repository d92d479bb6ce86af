#pragma once
#include "player/BulletBlast.h"

// The flu-gun satellite's glop: a blob that wobbles forward and back through its frames once a second and bursts
// on impact into a blast that grows to 250 units in a second, its damage falling from 700 to 100.
class BulletFluGlop : public BulletBlast {
    VYR_CLASS(BulletFluGlop)
public:
    BulletFluGlop();

    void tick(double time, double dt) override;
    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;
    // Replicated launch through the glop's own call; x, y, the heading and the speed travel as 16-bit floats, z
    // arrives as 0.
    void launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed);

protected:
    void clientTick(double time, double dt) override;
};

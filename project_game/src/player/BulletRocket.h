#pragma once
#include "effects/ExhaustTrail.h"
#include "player/BulletBlast.h"

// The rocket satellite's rocket: a slow, heavy missile with an exhaust trail. Its impact wipes out every enemy
// bullet, shakes the view and sets off a blast that grows to 1000 units in two seconds, its damage falling from
// 1000 to 100.
class BulletRocket : public BulletBlast {
    VYR_CLASS(BulletRocket)
public:
    BulletRocket();

    void render() override;
    void tick(double time, double dt) override;
    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;
    // Replicated launch through the rocket's own call; x, y, the heading and the speed travel as 16-bit floats, z
    // arrives as 0.
    void launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed);

    ExhaustTrail exhaust{20};

protected:
    void clientTick(double time, double dt) override;

private:
    // Clients: the three rings of the impact, the shake and the sound.
    void showImpact();
};

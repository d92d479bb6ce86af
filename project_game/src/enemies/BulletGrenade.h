#pragma once
#include "base/Bullet.h"

// A grenade thrown upwards: it falls under gravity, bounces off the sides of the view and off the floor line
// above the HUD, losing half its speed at each floor bounce, and explodes when it hits a ship or when a floor
// bounce leaves it too slow to rise.
class BulletGrenade : public Bullet {
    VYR_CLASS(BulletGrenade)
public:
    static constexpr float kHitMargin = 10.0f;
    static constexpr float kBlastReach = 80.0f;
    // Below this upward speed after a floor bounce the grenade explodes.
    static constexpr float kLeastBounce = 50.0f;

    BulletGrenade();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    void local_launch(const V3& at);
    // Replicated launch from the point (z arrives as 0), up at a shared random angle and speed.
    void launch(const V3& at);
    // Replicated: the server's position and velocity after a bounce, with the bounce sound.
    void bounce(const V3& at, const V3& newVelocity);
    void local_bounce(const V3& at, const V3& newVelocity);
    void explode(const V3& at);
    void local_explode(const V3& at);

    V3 acceleration{0, -256, 0};
    V3 velocity;
    float spin = 0;
    float angle = 0;

private:
    // Server: off the walls and the floor line; whether the grenade went on.
    void server_bounce();
};

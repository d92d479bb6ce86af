#pragma once
#include <cstdint>

#include "base/Bullet.h"
#include "enemies/BoltFlight.h"

class SunGlow;

// A glowing ball of energy: flies straight, is drawn as a sun with a pulsing corona, and flies on through the
// ships it hits, hitting them again every tick they overlap. Its launch takes what a bolt's takes.
class BulletEnergyBall : public Bullet {
    VYR_CLASS(BulletEnergyBall)
public:
    static constexpr float kBallMargin = 50.0f;

    BulletEnergyBall();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    // The x and y scale become the ball's scale.
    void netPostReplicate() override;

    // Replicated launch; x, y, angle, speed and scale travel as 16-bit floats, z arrives as 0.
    void launch(const V3& at, float angle, float launchSpeed, float launchScale, uint32_t colour);
    void local_launch(const V3& at, float angle, float launchSpeed, float launchScale, uint32_t colour);

    SunGlow* glow = nullptr;
    BoltFlight flight;
};

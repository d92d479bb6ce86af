#pragma once
#include "enemies/BulletBolt.h"

class SunGlow;

// A glowing ball of energy: flies straight, is drawn as a sun with a pulsing corona, and flies on through the
// ships it hits, hitting them again every tick they overlap. It launches, and carries its speed, scale and
// colour, as a bolt does.
class BulletEnergyBall : public BulletBolt {
    VYR_CLASS(BulletEnergyBall)
public:
    static constexpr float kBallMargin = 50.0f;

    BulletEnergyBall();

    void tick(double time, double dt) override;
    void render() override;

    SunGlow* glow = nullptr;
};

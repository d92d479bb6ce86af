#pragma once
#include "enemies/BulletStraight.h"

// A thrown knife: flies straight and hits along its blade, from the blade's rear end one blade length forward.
class BulletRamboKnife : public BulletStraight {
    VYR_CLASS(BulletRamboKnife)
public:
    BulletRamboKnife();

    void tick(double time, double dt) override;
    // Replicated launch through the knife's own call; x, y, the heading and the speed travel as 16-bit floats, z
    // arrives as 0.
    void launch(const V3& at, float angle, float launchSpeed);

private:
    // Server: the first ship circle the blade touches.
    void server_hitAlongBlade();
};

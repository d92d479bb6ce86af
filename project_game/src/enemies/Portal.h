#pragma once
#include "objects/Enemy.h"

// A spinning portal that grows in over its first second and goes in a burst of sparks once the wave's primary
// enemies are gone. It cannot be hit.
class Portal : public Enemy {
    VYR_CLASS(Portal)
public:
    Portal();

    void tick(double time, double dt) override;
    void local_construct() override;
    void local_vanish() override;
};

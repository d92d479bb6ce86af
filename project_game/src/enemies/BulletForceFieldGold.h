#pragma once
#include "enemies/BulletForceField.h"

// The crab boss's thin golden ring, its hum an octave up.
class BulletForceFieldGold : public BulletForceField {
    VYR_CLASS(BulletForceFieldGold)
public:
    BulletForceFieldGold();
};

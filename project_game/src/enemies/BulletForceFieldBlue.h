#pragma once
#include "enemies/BulletForceField.h"

// The coop boss's blue ring, its hum an octave down.
class BulletForceFieldBlue : public BulletForceField {
    VYR_CLASS(BulletForceFieldBlue)
public:
    BulletForceFieldBlue();
};

#pragma once
#include "enemies/BulletForceField.h"

// The emperor hen's electric ring.
class BulletForceFieldBeam4 : public BulletForceField {
    VYR_CLASS(BulletForceFieldBeam4)
public:
    BulletForceFieldBeam4();
};

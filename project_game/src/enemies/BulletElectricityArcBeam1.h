#pragma once
#include "enemies/BulletElectricityArc.h"

// The ship boss's heavy arc: thick along its length and hitting 256 units wide.
class BulletElectricityArcBeam1 : public BulletElectricityArc {
    VYR_CLASS(BulletElectricityArcBeam1)
public:
    BulletElectricityArcBeam1();
};

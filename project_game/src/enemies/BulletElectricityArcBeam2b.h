#pragma once
#include "enemies/BulletElectricityArc.h"

// A long arc, thickest in its middle, that hits along a thin line.
class BulletElectricityArcBeam2b : public BulletElectricityArc {
    VYR_CLASS(BulletElectricityArcBeam2b)
public:
    BulletElectricityArcBeam2b();
};

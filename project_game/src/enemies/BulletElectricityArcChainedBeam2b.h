#pragma once
#include "enemies/BulletElectricityArcChained.h"

// A sweeping arc, thickest in its middle, that hits along a thin line.
class BulletElectricityArcChainedBeam2b : public BulletElectricityArcChained {
    VYR_CLASS(BulletElectricityArcChainedBeam2b)
public:
    BulletElectricityArcChainedBeam2b();
};

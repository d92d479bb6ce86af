#pragma once
#include "player/OutletLaser.h"

// A stronger laser emitter: 200 per hit, a ray 12 units wide in frame 1.
class OutletLaserVariantA : public OutletLaser {
    VYR_CLASS(OutletLaserVariantA)
public:
    OutletLaserVariantA() : OutletLaser(200, 1, 6.0f) {}
};

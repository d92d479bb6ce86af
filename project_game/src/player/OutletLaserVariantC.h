#pragma once
#include "player/OutletLaser.h"

// A stronger laser emitter: 400 per hit, a ray 20 units wide in frame 3.
class OutletLaserVariantC : public OutletLaser {
    VYR_CLASS(OutletLaserVariantC)
public:
    OutletLaserVariantC() : OutletLaser(400, 3, 10.0f) {}
};

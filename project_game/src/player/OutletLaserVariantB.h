#pragma once
#include "player/OutletLaser.h"

// A stronger laser emitter: 300 per hit, a ray 16 units wide in frame 2.
class OutletLaserVariantB : public OutletLaser {
    VYR_CLASS(OutletLaserVariantB)
public:
    OutletLaserVariantB() : OutletLaser(300, 2, 8.0f) {}
};

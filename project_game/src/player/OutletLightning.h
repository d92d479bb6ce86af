#pragma once
#include "player/OutletContinuous.h"

// The lightning gun's beam: a jittering arc as thick as its intensity.
class OutletLightning : public OutletContinuous {
    VYR_CLASS(OutletLightning)
public:
    OutletLightning();
};

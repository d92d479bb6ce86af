#pragma once
#include "effects/BackgroundLayer.h"

// Water caustics over the whole screen, drifting and waving; half-transparent white near the surface,
// darkening to half-transparent black as the level's camera goes down to y = -1200.
class WaterCausticsLayer : public BackgroundLayer {
    VYR_CLASS(WaterCausticsLayer)
public:
    WaterCausticsLayer();

    void tick(double time, double dt) override;
};

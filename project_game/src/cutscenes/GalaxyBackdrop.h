#pragma once
#include "core/VyrBase.h"

// The galaxy picture behind the map and the first intro scene, with short-lived sparkles appearing over it
// every 0.1 to 0.5 s somewhere in a region three screens wide and high.
class GalaxyBackdrop : public VyrBase {
public:
    GalaxyBackdrop();

    // The first tick only schedules the first sparkle.
    void tick(double time, double dt) override;

    double nextGlintTime = 0;
};

#pragma once
#include "effects/BackgroundLayer.h"

// Driving rain in front of a storm level: a faint square layer that streams sideways and down and waves.
class StormForegroundLayer : public BackgroundLayer {
    VYR_CLASS(StormForegroundLayer)
public:
    StormForegroundLayer();

    void tick(double time, double dt) override;
};

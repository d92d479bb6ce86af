#pragma once
#include "effects/PathMeshEffect.h"

// A cyan warning line along the path a lightning bolt will take, its stripes crawling along the path; it
// lasts one second.
class ThunderWarningBeam : public PathMeshEffect {
    VYR_CLASS(ThunderWarningBeam)
public:
    explicit ThunderWarningBeam(const BezierPath& path);

    void tick(double time, double dt) override;

    double elapsed = 0;
    float pathLength = 0;
};

#pragma once
#include "effects/PathMeshEffect.h"

// A lightning bolt along a path: a jagged beam of random thickness that quivers and fades out within a second.
class ThunderBoltEffect : public PathMeshEffect {
    VYR_CLASS(ThunderBoltEffect)
public:
    explicit ThunderBoltEffect(const BezierPath& path);

    void tick(double time, double dt) override;

    double age = 0;
};

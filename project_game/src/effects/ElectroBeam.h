#pragma once
#include "effects/PathMeshEffect.h"

// A lightning bolt along a path: a mesh with random column thicknesses that writhes and fades out over one
// second.
class ElectroBeam : public PathMeshEffect {
    VYR_CLASS(ElectroBeam)
public:
    explicit ElectroBeam(const BezierPath& path);

    void tick(double time, double dt) override;
};

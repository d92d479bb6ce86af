#pragma once
#include "media/Renderable.h"

class BezierPath;
class MeshSkin;

// A cyan warning line along the path a lightning bolt will take, its stripes crawling along the path; it
// lasts one second.
class ThunderWarningBeam : public Renderable {
    VYR_CLASS(ThunderWarningBeam)
public:
    explicit ThunderWarningBeam(const BezierPath& path);

    void tick(double time, double dt) override;

    double elapsed = 0;
    float pathLength = 0;

private:
    MeshSkin* mesh() const;
};

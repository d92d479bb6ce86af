#pragma once
#include <cstdint>

#include "media/Camera.h"

// One leg of a camera's journey: its position is the destination, and its progress runs from 0 to 1 over
// its duration along a curve. A BlenderCamera owns its movers as children and counts their delays down.
class ObjectMover : public Camera {
public:
    ObjectMover(float x, float y, float z);

    void tick(double time, double dt) override;

    InterpolationCurve curveType = InterpolationCurve::SineInOut;
    double duration = 1;
    double elapsed = 0;
    float progress = 0;
    double delay = 0;
};

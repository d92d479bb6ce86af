#pragma once
#include "core/InterpolatedValue.h"
#include "core/InterpolatedVector.h"

// What a cutscene script steers on a puppet: where it goes, which way it faces and how large it is. The script
// gives targets, curves and rates; the puppet advances them every tick.
class PuppetPose {
public:
    PuppetPose();

    // Puts the puppet at the point at once.
    void setPosition(float x, float y, float z);
    // Moves from where the puppet is to the point along the curve in the seconds.
    void moveTo(float x, float y, float z, InterpolationCurve type, double seconds);
    void advance(double time, double dt);

    InterpolatedVector place{InterpolationCurve::Linear, 1.0f};
    InterpolatedValue angle{InterpolationCurve::Linear, 1.0f, true};
    InterpolatedValue scaleValue{InterpolationCurve::Linear, 1.0f, false};
};

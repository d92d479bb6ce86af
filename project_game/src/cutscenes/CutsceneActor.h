#pragma once
#include "cutscenes/PuppetPose.h"
#include "media/Renderable.h"

// A sprite that a cutscene moves, turns and scales by giving targets: its creator sets the skin and, when
// wanted, a base scale (a base scale x of -1 mirrors it). The extra angle is added to the angle and may swing
// through negative values.
class CutsceneActor : public Renderable, public PuppetPose {
public:
    using PuppetPose::setPosition;
    using Renderable::setPosition;

    void tick(double time, double dt) override;

    float baseScaleX = 1;
    float baseScaleY = 1;
    InterpolatedValue extraAngle{InterpolationCurve::Linear, 1.0f, false};
};

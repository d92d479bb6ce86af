#pragma once
#include "core/InterpolatedValue.h"
#include "core/InterpolatedVector.h"
#include "media/Renderable.h"

// A sprite that a cutscene moves, turns and scales by giving targets: its creator sets the skin and, when
// wanted, a base scale (a base scale x of -1 mirrors it). The extra angle is added to the angle and may swing
// through negative values.
class CutsceneActor : public Renderable {
public:
    CutsceneActor();

    using Renderable::setPosition;
    // Puts the actor at the point at once.
    void setPosition(float x, float y, float z);
    // Moves from where the actor is to the point along the curve in the seconds.
    void moveTo(float x, float y, float z, InterpolationCurve type, double seconds);

    void tick(double time, double dt) override;

    float baseScaleX = 1;
    float baseScaleY = 1;
    InterpolatedVector place{InterpolationCurve::Linear, 1.0f};
    InterpolatedValue angle{InterpolationCurve::Linear, 1.0f, true};
    InterpolatedValue extraAngle{InterpolationCurve::Linear, 1.0f, false};
    InterpolatedValue scaleValue{InterpolationCurve::Linear, 1.0f, false};
};

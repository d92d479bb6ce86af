#pragma once
#include "core/InterpolatedValue.h"
#include "core/InterpolatedVector.h"
#include "core/ObjectLink.h"
#include "effects/SpaceshipVisual.h"

// The player's ship as a cutscene puppet, in the current profile's paint: the script gives its position,
// facing, size and exhaust power targets, and the puppet moves itself towards them. Turned sideways it looks
// narrower, turned round it shows the ship rolled over; its latest speech bubble follows it.
class ShipPuppet : public SpaceshipVisual {
public:
    ShipPuppet();

    using Renderable::setPosition;
    // Puts the puppet at the point at once.
    void setPosition(float x, float y, float z);
    // Moves from where the puppet is to the point along the curve in the seconds.
    void moveTo(float x, float y, float z, InterpolationCurve type, double seconds);

    void tick(double time, double dt) override;

    ObjectLink bubbleLink{this};
    V3 bubbleOffset;
    InterpolatedVector place{InterpolationCurve::Linear, 1.0f};
    InterpolatedValue angle{InterpolationCurve::Linear, 1.0f, true};
    InterpolatedValue scaleValue{InterpolationCurve::Linear, 1.0f, false};
    InterpolatedValue exhaustPower{InterpolationCurve::Linear, 1.0f, false};
};

#pragma once
#include "core/ObjectLink.h"
#include "cutscenes/PuppetPose.h"
#include "effects/SpaceshipVisual.h"

class Camera;

// The player's ship as a cutscene puppet, in the current profile's paint: the script gives its position,
// facing, size and exhaust power targets, and the puppet moves itself towards them. Turned sideways it looks
// narrower, turned round it shows the ship rolled over; its latest speech bubble follows it.
class ShipPuppet : public SpaceshipVisual, public PuppetPose {
public:
    ShipPuppet();

    using PuppetPose::setPosition;
    using Renderable::setPosition;

    void tick(double time, double dt) override;

    ObjectLink bubbleLink{this};
    V3 bubbleOffset;
    // The scene's camera: the bubble stays below the top of its view, however high the ship flies. May be null.
    const Camera* view = nullptr;
    InterpolatedValue exhaustPower{InterpolationCurve::Linear, 1.0f, false};
};

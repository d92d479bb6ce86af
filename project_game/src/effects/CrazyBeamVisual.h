#pragma once
#include "core/InterpolatedValue.h"
#include "effects/BeamVisual.h"
#include "effects/BezierPath.h"

class TrailSkin;

// The crazy beam: a trail along an S-curve whose middle and end directions wander to new random angles.
// The shape follows the angles at the next `setLength`.
class CrazyBeamVisual : public BeamVisual {
public:
    CrazyBeamVisual();

    void setLength(float length, float bow, bool noisy) override;
    void tick(double time, double dt) override;

    TrailSkin* trail() const;
    // The length of the curve's handles: L / 2 for a short beam down to L / 8 for one as long as the screen
    // is high.
    static float handleLength(float length);

    BezierPath path;
    InterpolatedValue a2{InterpolationCurve::Linear, 5.1f, true};
    InterpolatedValue a3{InterpolationCurve::Linear, 3.1f, true};

private:
    static void wander(InterpolatedValue& angle, double time, double dt);
};

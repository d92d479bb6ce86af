#pragma once
#include "media/Renderable.h"

class RingQuad;

// A slowly turning ring of warning stripes around a zone that fades in and out over half a second at each
// end of its three seconds.
class WarningStrip : public Renderable {
    VYR_CLASS(WarningStrip)
public:
    WarningStrip(float x, float y, float z, float radius, UColor colour);

    void tick(double time, double dt) override;

    // Whole quarter turns of the stripe texture that fit around a ring of the radius.
    static float stripeRepeats(float radius);

    double duration = 3.0;
    double elapsed = 0;
};

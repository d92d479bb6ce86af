#pragma once
#include "widgets/RingPulse.h"
#include "media/Renderable.h"

class Quad;

// A glowing sun (or energy ball) with a wobbling ring pulsing behind it; the ring rides on the sun's
// transform.
class SunGlow : public Renderable {
    VYR_CLASS(SunGlow)
public:
    SunGlow(float x, float y, float z, float sunScale, UColor colour, const Quad& ringQuad, float ringScale,
            UColor ringColour);

    void tick(double time, double dt) override;
    // The ring, then the sun.
    void render() override;

    RingPulse ring;
};

#pragma once
#include <memory>

#include "core/Color.h"
#include "core/V3.h"

class RingPulse;

// A still ring of light about an object (a free satellite, a key, an enemy that carries a key): a `RingPulse`
// of a corona frame that does not turn and wobbles at its rate, in one colour. Only clients show it: the ring
// is made at its first tick, so the server never loads it.
class GlowRing {
public:
    GlowRing(const char16_t* frame, double phaseRate, UColor colour, float scale);
    ~GlowRing();

    // Clients: makes the ring when first needed, then moves its wobble on.
    void tick(double time, double dt);
    // Draws the ring at the point, once it was made.
    void renderAt(const V3& at);
    // The ring's scale in x and y.
    void setScale(float newScale);

    // The ring, or null before the first client tick.
    RingPulse* ring() const { return made.get(); }

private:
    const char16_t* frame;
    double phaseRate;
    UColor colour;
    float scale;
    std::unique_ptr<RingPulse> made;
};

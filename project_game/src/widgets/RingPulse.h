#pragma once
#include "media/Renderable.h"

class Quad;
class RingShape;

// A spinning, wobbling ring made from a quad's picture (sun coronas, eclipse rings): every tick the rim's
// wobble moves on with the running time and the ring turns about its axis.
class RingPulse : public Renderable {
public:
    // The ring shape is made from the quad and owned by this object.
    RingPulse(const Quad& quad, float spinRate, double phaseRate);

    void tick(double time, double dt) override;

    RingShape* ring() const;

    // Wobble phase per second of running time.
    double phaseRate;
    // Turn about z per second.
    float spinRate;
};

/*
 * Animates a ring by handing its shape a new wobble phase each tick and turning it.
 */
#include "widgets/RingPulse.h"

#include "widgets/RingShape.h"

RingPulse::RingPulse(const Quad& quad, float spinRate_, double phaseRate_) : phaseRate(phaseRate_), spinRate(spinRate_)
{
    auto* shape = new RingShape();
    shape->setFromQuad(quad);
    setSkin(shape);
    bOwnsSkin = true;
}

RingShape* RingPulse::ring() const { return static_cast<RingShape*>(pSkin); }

void RingPulse::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    // The phase follows absolute time, whereas the turn below adds up from frame steps.
    ring()->setRadius(time * phaseRate);
    if (spinRate != 0) {
        rotation.z += spinRate * static_cast<float>(dt);
        onXformChanged();
    }
}

/*
 * Counts down the delay and then the life, and marks the beam for deletion when the life runs out.
 * The skin scrolls even during the delay.
 */
#include "effects/BeamEffect.h"

#include "effects/BeamSkin.h"

VYR_REGISTER_ABSTRACT(BeamEffect, Renderable);

BeamEffect::BeamEffect(const Quad* reference, float scrollSpeed)
{
    setSkin(new BeamSkin(reference, scrollSpeed));
    bOwnsSkin = true;
}

BeamSkin* BeamEffect::beamSkin() const
{
    return static_cast<BeamSkin*>(pSkin);
}

void BeamEffect::tick(double time, double dt)
{
    tickState(time, dt);
    pSkin->tick(time, dt);
    if (followTarget && target.get() == nullptr) {
        bPendingDelete = true;
    }
    if (delay > 0) {
        delay -= dt;
    }
    // Tested afresh, so the tick that ends the delay also takes its whole dt off the life.
    if (delay <= 0) {
        life -= dt;
        if (life <= 0) {
            bPendingDelete = true;
        }
    }
}

void BeamEffect::render()
{
    if (delay <= 0) {
        Renderable::render();
    }
}

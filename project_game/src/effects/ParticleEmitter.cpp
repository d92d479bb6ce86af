/*
 * Ends an emitter on the first tick that finds it without children.
 */
#include "effects/ParticleEmitter.h"

VYR_REGISTER_ABSTRACT(ParticleEmitter, VyrBase);

void ParticleEmitter::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    if (firstChild == nullptr) {
        bPendingDelete = true;
    }
}

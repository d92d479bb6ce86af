/*
 * Sets position and alpha from the phase without advancing it; at phase 0.25 a start alpha of 200
 * becomes 150.
 */
#include "effects/ExhaustParticle.h"

#include "base/EffectSupport.h"

VYR_REGISTER_ABSTRACT(ExhaustParticle, Renderable);

void ExhaustParticle::place()
{
    position = start + (end - start) * phase;
    color = withAlpha(color, static_cast<int32_t>(static_cast<float>(startAlpha) * (1 - phase)));
    onXformChanged();
}

/*
 * Supplies the electric damage kind, sounds, flare and visual for a lightning beam, leaving aiming
 * and firing to OutletContinuous.
 */
#include "player/OutletLightning.h"

#include "base/DamageKind.h"
#include "effects/LightningBeamVisual.h"

VYR_REGISTER(OutletLightning, OutletContinuous);

OutletLightning::OutletLightning()
    : OutletContinuous({DamageKind::ELECTRIC, u"lightningMiss", u"lightningHit", u"flareSmall:1", 1.0f, 1.0f,
                        0xFFFFFFFF, []() -> BeamVisual* { return new LightningBeamVisual; }})
{}

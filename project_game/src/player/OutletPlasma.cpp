/*
 * Supplies the plasma damage kind, sounds, flare and visual, leaving aiming and firing to
 * OutletContinuous.
 */
#include "player/OutletPlasma.h"

#include "base/DamageKind.h"
#include "effects/PlasmaBeamVisual.h"

VYR_REGISTER(OutletPlasma, OutletContinuous);

OutletPlasma::OutletPlasma()
    : OutletContinuous({DamageKind::PLASMA, u"plasmaMiss", u"plasmaHit", u"flareSmall:0", 1.0f, 1.0f, 0xFFFF00FF,
                        []() -> BeamVisual* { return new PlasmaBeamVisual; }})
{}

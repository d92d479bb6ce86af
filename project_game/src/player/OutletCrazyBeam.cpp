/*
 * Supplies the crazy beam's look to OutletContinuous and applies the intensity to its trail.
 */
#include "player/OutletCrazyBeam.h"

#include "base/DamageKind.h"
#include "effects/CrazyBeamVisual.h"
#include "effects/TrailSkin.h"

VYR_REGISTER(OutletCrazyBeam, OutletContinuous);

OutletCrazyBeam::OutletCrazyBeam()
    : OutletContinuous({DamageKind::CRAZY, u"crazyBeamMiss", u"crazyBeamHit", u"flare4:1", 2.0f, 0.0f, 0xFF8000FF,
                        []() -> BeamVisual* { return new CrazyBeamVisual; }})
{}

void OutletCrazyBeam::netPostReplicate()
{
    OutletContinuous::netPostReplicate();
    // The visual is null where the base constructor skipped it. The cast holds because the look
    // above creates a CrazyBeamVisual.
    if (beamVisual) {
        static_cast<CrazyBeamVisual*>(beamVisual)->trail()->widthScale = intensity;
    }
}

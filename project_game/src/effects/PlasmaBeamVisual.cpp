/*
 * Picks the arc's texture by the noisy flag and turns time into a texture offset that wraps twice
 * a second.
 */
#include "effects/PlasmaBeamVisual.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "effects/ElectricityArcSkin.h"

PlasmaBeamVisual::PlasmaBeamVisual()
    : ArcBeamVisual(ElectricityArcSkin::ARC_WAVE, 16, u"plasmaSmooth:0")
    , smoothTexture(findSheet(u"plasmaSmooth"))
    , noisyTexture(findSheet(u"plasmaNoise"))
{
}

float PlasmaBeamVisual::scrollAt(double time)
{
    // Wrapping in double before narrowing keeps precision at large times; time 0.75 gives -0.5.
    return -static_cast<float>(std::fmod(time * 2, 1.0));
}

void PlasmaBeamVisual::setLength(float length, float, bool noisy)
{
    arc()->pTexture = noisy ? noisyTexture : smoothTexture;
    ArcBeamVisual::setLength(length, 0, noisy);
}

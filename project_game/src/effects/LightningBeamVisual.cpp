/*
 * Chooses the arc's look and answers each scroll query with a fresh random fraction, ignoring
 * time.
 */
#include "effects/LightningBeamVisual.h"

#include "base/EffectSupport.h"
#include "effects/ElectricityArcSkin.h"

LightningBeamVisual::LightningBeamVisual()
    : ArcBeamVisual(ElectricityArcSkin::ARC_JITTER, 7, u"lightning:0")
{
}

float LightningBeamVisual::scrollAt(double)
{
    return randomFraction();
}

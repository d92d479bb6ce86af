/*
 * Wraps an arc skin that it owns: setLength rebuilds the arc's shape, while the tick scrolls and
 * animates it, but only as long as the beam isn't hidden.
 */
#include "effects/ArcBeamVisual.h"

#include "base/EffectSupport.h"
#include "effects/ElectricityArcSkin.h"

ArcBeamVisual::ArcBeamVisual(int32_t arcMode, int32_t knots, const std::u16string& frame)
{
    auto* skin = new ElectricityArcSkin(arcMode, knots);
    skin->setFromQuad(static_cast<const Quad*>(findFrame(frame)));
    skin->rebuild(256, 1, 0);
    skin->taper = 0.5f;
    setSkin(skin);
    bOwnsSkin = true;
    bSkipVisibility = true;
}

ElectricityArcSkin* ArcBeamVisual::arc() const
{
    return static_cast<ElectricityArcSkin*>(pSkin);
}

float ArcBeamVisual::widthScaleFor(float length)
{
    // A beam of 512 units gives (2 - 1) * 0.25 + 1 = 1.25; below 256 the scale drops under 1,
    // towards 0.75 at length 0.
    return (length / 256 - 1) * 0.25f + 1;
}

void ArcBeamVisual::tick(double time, double dt)
{
    if (bHidden) {
        return;
    }
    arc()->uScroll = scrollAt(time);
    arc()->tick(time, dt);
}

void ArcBeamVisual::setLength(float length, float bow, bool)
{
    arc()->widthScale = widthScaleFor(length);
    arc()->rebuild(length, 1, bow);
    arc()->setAnchor(4);
    onXformChanged();
}

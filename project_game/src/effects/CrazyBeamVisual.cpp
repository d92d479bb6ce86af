/*
 * Shapes a beam as a two-segment curve and builds a trail mesh along it. tick only moves the two
 * wandering angles and the texture scroll; setLength reads those angles and rebuilds path and
 * mesh, so it has to be called repeatedly for the shape to move. The skin is the TrailSkin set in
 * the constructor, which the cast in trail() relies on.
 */
#include "effects/CrazyBeamVisual.h"

#include <cmath>
#include <numbers>

#include "core/LerpFunctions.h"
#include "core/Vyr.h"
#include "base/EffectSupport.h"
#include "effects/TrailSkin.h"
#include "media/Quad.h"
#include "media/VyrGraphics.h"
#include "net/ClientOnlyScope.h"
#include "core/MathConstants.h"

CrazyBeamVisual::CrazyBeamVisual()
{
    auto* skin = new TrailSkin(graphicsDetail() > 0 ? 32 : 16);
    skin->setFromQuad(static_cast<const Quad*>(findFrame(u"crazyBeam:0")));
    skin->bTileByLength = true;
    skin->taper = 0.5f;
    setSkin(skin);
    bOwnsSkin = true;
}

TrailSkin* CrazyBeamVisual::trail() const
{
    return static_cast<TrailSkin*>(pSkin);
}

float CrazyBeamVisual::handleLength(float length)
{
    // On a screen 1080 high, a beam of 540 is halfway between 270 and 67.5, which gives handles of
    // 168.75.
    return remapClamped(length / 2, length / 8, 0, static_cast<float>(vyr->pVyrGraphics->virtualHeight), length);
}

void CrazyBeamVisual::setLength(float length, float, bool)
{
    path.clear();
    const float k = handleLength(length);
    // The cosine maps any angle into -45 to 45 degrees, so the beam always arrives heading
    // forwards, while the middle direction may take any angle.
    const float phi = (std::cos(a3.value) + 1) * 0.5f * kPi / 2 - kPi / 4;
    path.addPoint(V3(0, 0, 0), V3(k, 0, 0));
    path.addPoint(V3(length / 2, 0, 0), V3(std::cos(a2.value), std::sin(a2.value), 0) * k);
    path.addPoint(V3(length, 0, 0), V3(std::cos(phi), std::sin(phi), 0) * k);
    trail()->path = &path;
    trail()->build(0, path.totalLength, 0, path.totalLength);
}

void CrazyBeamVisual::wander(InterpolatedValue& angle, double time, double dt)
{
    angle.tick(time, dt);
    // A new target is drawn only once the current turn has finished, so the direction keeps
    // drifting instead of jumping.
    if (angle.progress >= 1) {
        angle.setTarget(randomFraction() * 2 * kPi, 0);
    }
}

void CrazyBeamVisual::tick(double time, double dt)
{
    if (bHidden) {
        return;
    }
    wander(a2, time, dt);
    wander(a3, time, dt);
    ClientOnlyScope scope;
    if (!scope.skip) {
        trail()->uScroll = -static_cast<float>(std::fmod(time * 4, 1.0));
    }
}

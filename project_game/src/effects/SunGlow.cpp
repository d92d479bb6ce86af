/*
 * Draws a tinted sun over a pulsing ring, handing the ring the sun's transform on each tick.
 */
#include "effects/SunGlow.h"

#include "base/EffectSupport.h"
#include "media/Skin.h"

VYR_REGISTER_ABSTRACT(SunGlow, Renderable);

SunGlow::SunGlow(float x, float y, float z, float sunScale, UColor colour, const Quad& ringQuad, float ringScale,
                 UColor ringColour)
    : ring(ringQuad, 0, 1.0)
{
    setSkin(findFrame(u"sun:0"));
    setScaleXY(sunScale);
    setPosition(V3(x, y, z));
    color = colour;
    ring.setScaleXY(ringScale);
    ring.color = ringColour;
    // This is a position in the sun's own space, and it needs the skin set above.
    ring.setPosition(pSkin->origin);
}

void SunGlow::tick(double time, double dt)
{
    ring.tick(time, dt);
    ring.setParentMatrix(xform);
}

void SunGlow::render()
{
    ring.render();
    Renderable::render();
}

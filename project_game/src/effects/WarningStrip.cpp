#include "effects/WarningStrip.h"

#include <cmath>
#include <numbers>

#include "base/EffectSupport.h"
#include "effects/RingQuad.h"

VYR_REGISTER_ABSTRACT(WarningStrip, Renderable);

WarningStrip::WarningStrip(float x, float y, float z, float radius, UColor colour)
{
    auto* ring = new RingQuad(graphicsDetail() != 0 ? 64 : 32);
    const auto* stripe = static_cast<const Quad*>(findFrame(u"warningStrip:0"));
    ring->setFromQuad(stripe, stripeRepeats(radius));
    ring->setRadii(radius + stripe->height / 2, radius - stripe->height / 2);
    setSkin(ring);
    bOwnsSkin = true;
    setPosition(V3(x, y, z));
    color = colour;
}

float WarningStrip::stripeRepeats(float radius)
{
    return std::trunc(2 * std::numbers::pi_v<float> * radius / 256 * 4) / 4;
}

void WarningStrip::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    rotation.z += static_cast<float>(dt * 0.125);
    onXformChanged();
    double alpha = 255;
    if (elapsed < 0.5) {
        alpha = 255 * elapsed / 0.5;
    } else if (duration - elapsed < 0.5) {
        alpha = 255 * (duration - elapsed) / 0.5;
    }
    color = withAlpha(color, static_cast<int32_t>(alpha));
    elapsed += dt;
    if (elapsed > duration) {
        bPendingDelete = true;
    }
}

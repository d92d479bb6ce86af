/*
 * Advances a progress value by rate and derives the flare's scale from it, marking the flare for
 * deletion past 1.
 */
#include "effects/FlareEffect.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "media/Texture.h"

VYR_REGISTER_ABSTRACT(FlareEffect, Renderable);

namespace {
constexpr float kLargestSmall = 2.0f;
}

// Size 2 keeps the small skin at scale 2, while size 3 takes the big one at 1.5.
FlareEffect::FlareEffect(float x, float y, float z, uint32_t colour, float size, double rate)
    : FlareEffect(size <= kLargestSmall ? findSheet(u"flareSmall")->skins.front() : findFrame(u"flareBig:0"), x, y, z,
                  colour, size <= kLargestSmall ? size : size / 2, rate)
{
}

FlareEffect::FlareEffect(Skin* skin, float x, float y, float z, uint32_t colour, float size, double rate)
    : size(size), rate(rate)
{
    pSkin = skin;
    position = V3(x, y, z);
    color = colour;
    scale = V3(size, size, 1);
    onXformChanged();
}

void FlareEffect::tick(double, double dt)
{
    progress += static_cast<float>(rate * dt);
    // Computed from the unchanged size, so the flicker does not build up; the clamp prevents a
    // negative scale on the last tick.
    setScaleXY(size * (1 - std::clamp(progress, 0.0f, 1.0f)) * (0.75f + 0.5f * randomFraction()));
    if (progress > 1) {
        bPendingDelete = true;
    }
}

/*
 * Each tick works out position, shape and alpha from the bubble's age and the values the
 * constructor set, so no error in the movement builds up from tick to tick. The bubble starts with
 * alpha 0 and is marked for deletion once its age passes its lifetime.
 */
#include "effects/AirBubble.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "media/Texture.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(AirBubble, Renderable);

namespace {
constexpr float kLargestOfFrame = 1.1f;
constexpr float kWobbleWidth = 8;
constexpr float kRiseSpeed = 64;
constexpr int32_t kOpaque = 204;
constexpr double kFadeFrom = 0.6;
}

AirBubble::AirBubble(float x, float y, float z, float distance, float angle, float size, uint32_t colour,
                     double lifetime)
    : start(x, y, z), end(start + V3(std::cos(angle), std::sin(angle), 0) * distance), lifetime(lifetime), size(size)
{
    // A random frequency and phase keep bubbles made together from swaying in step.
    wobbleFrequency = 4 + 4 * randomFraction();
    wobblePhase = randomFraction() * kTwoPi;
    pickFrame(findSheet(u"airBubble"));
    bSkipVisibility = true;
    color = withAlpha(colour, 0);
    position = start;
    onXformChanged();
}

void AirBubble::pickFrame(const Texture* sheet)
{
    size_t frame = 0;
    // Each step to the next frame halves the scale: size 3 becomes 1.5 on frame 1 and 0.75 on
    // frame 2. If the sheet runs out first, its last frame is used at the size left.
    while (size > kLargestOfFrame && frame + 1 < sheet->skins.size()) {
        size /= 2;
        ++frame;
    }
    pSkin = sheet->skins.empty() ? nullptr : sheet->skins[frame];
}

int32_t AirBubble::alphaAt(double age) const
{
    const double fadeStart = kFadeFrom * lifetime;
    if (age <= fadeStart) {
        return kOpaque;
    }
    // With a lifetime of 2 the fade starts at 1.2; at age 1.6 the alpha is 204 * 0.4 / 0.8 = 102.
    return static_cast<int32_t>(kOpaque * (lifetime - age) / (lifetime - fadeStart));
}

void AirBubble::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const double age = timeInState;
    // Must come before alphaAt, which would go negative past the lifetime.
    if (lifetime < age) {
        bPendingDelete = true;
        return;
    }
    const V3 p = V3::interpolate(start, end, static_cast<float>(age), InterpolationCurve::QuadOut);
    const double grown = std::clamp(age / lifetime, 0.0, 1.0);
    const float wobble = static_cast<float>(kWobbleWidth * std::cos(age * wobbleFrequency + wobblePhase) * grown);
    position = V3(p.x + wobble, p.y + kRiseSpeed * static_cast<float>(age), p.z);
    const float c = static_cast<float>(1 + std::cos(time * 4 * kTwoPi) / 32);
    // One side is multiplied by c and the other divided by it, so the area stays the same while
    // the shape pulses.
    scale = V3(size * c, size / c, 1);
    color = withAlpha(color, alphaAt(age));
    onXformChanged();
}

/*
 * Animates one letter from its age alone: each tick works out place, width and alpha afresh from
 * timeInState and hands them to pose. The banner has to set startX, delay and duration before the
 * first tick.
 */
#include "effects/MessageLetter.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "core/LerpFunctions.h"
#include "media/Quad.h"
#include "media/TextPlacementLog.h"

VYR_REGISTER_ABSTRACT(MessageLetter, Renderable);

namespace {

// The overshoot curve passes 1 and comes back to it: sin(r x 5 pi / 8) / sin(5 pi / 8).
constexpr float kOvershoot = 1.9634955f;

} // namespace

MessageLetter::MessageLetter(Quad* glyph, float x, float y, float z)
    : targetX(x)
    , targetY(y)
    , targetZ(z)
{
    bSkipVisibility = true;
    setSkin(glyph);
    position = V3(x, y, z);
}

void MessageLetter::pose(float x, float z, float scaleX, float alpha)
{
    // x is the glyph's centre: a glyph 41 wide is placed at x - 20 for scale 1 and at x - 160 for
    // scale 8.
    const float halfWidth = std::trunc(pSkin->width / 2);
    position = V3(x - halfWidth * scaleX, targetY, z);
    scale = V3(scaleX, 1, 1);
    color = withAlpha(color, static_cast<int32_t>(alpha));
    onXformChanged();
}

void MessageLetter::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    const double age = timeInState;
    if (age > delay + duration) {
        bPendingDelete = true;
        return;
    }
    if (age < delay + kFlight) {
        const auto r = clamp01(static_cast<float>((age - delay) / kFlight));
        // v first reaches 1 at r 0.6, peaks near 1.08 at r 0.8 and returns to 1, while grown never
        // exceeds 1.
        const float v = std::sin(r * kOvershoot) / std::sin(kOvershoot);
        const float grown = 1 - (1 - v) * (1 - v);
        pose(startX + v * (targetX - startX), 0, grown, std::trunc(r * r * 255));
        return;
    }
    // r stays 0 until the last kFlight, so this also holds the resting letter at a scale of
    // exactly 1, which render tests for.
    const auto r = clamp01(static_cast<float>((age - (delay + duration - kFlight)) / kFlight));
    const float e = 1 - (1 - r) * (1 - r);
    pose(targetX + (targetX - startX) * e * 4, targetZ, 1 + 7 * e, std::trunc(255 - 255 * e));
}

void MessageLetter::render()
{
    Renderable::render();
    if (!lineText.empty() && scale.x == 1) {
        TextPlacementLog::note(*this, V3(0, 0, 0), lineWidth, lineHeight, lineText);
    }
}

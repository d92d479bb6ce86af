/*
 * Moves a fade level toward its target on each tick and draws it as a black rectangle over the
 * active camera's visible area.
 */
#include "core/ScreenFade.h"

#include <algorithm>

#include "media/Camera.h"
#include "media/ImmediateDraw.h"

void ScreenFade::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    const auto step = static_cast<float>(kFadeRate * dt);
    // min and max stop the level at the target: 0.9 plus a step of 0.3 toward 1 gives 1.
    fadeLevel = fadeLevel < fadeTarget ? std::min(fadeLevel + step, fadeTarget) : std::max(fadeLevel - step, fadeTarget);
}

void ScreenFade::render()
{
    if (fadeLevel <= 0 || !Camera::active) {
        return;
    }
    const Camera::Rect r = Camera::active->getVisibleRect(0);
    const auto alpha = static_cast<uint32_t>(std::clamp(fadeLevel, 0.0f, 1.0f) * 255 + 0.5f);
    drawFilledRect(r.left, r.top, r.right, r.bottom, UColor(alpha << 24));
}

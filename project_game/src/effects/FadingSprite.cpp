/*
 * Counts down a delay, then advances elapsed and derives the colour's alpha from it.
 */
#include "effects/FadingSprite.h"

#include "base/EffectSupport.h"

VYR_REGISTER_ABSTRACT(FadingSprite, Renderable);

int32_t FadingSprite::alphaNow() const
{
    // Fading in wins where the two fades overlap; a fadeIn of 0 skips this branch.
    if (elapsed < fadeIn) {
        return static_cast<int32_t>(255 * elapsed / fadeIn);
    }
    if (duration - elapsed < fadeOut) {
        return static_cast<int32_t>(255 * (duration - elapsed) / fadeOut);
    }
    return 255;
}

void FadingSprite::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    if (delay > 0) {
        // Time left over from the delay's last tick is not added to elapsed.
        delay -= dt;
        return;
    }
    if (elapsed < duration) {
        elapsed += dt;
        color = withAlpha(color, alphaNow());
    }
    if (elapsed >= duration && removeAtEnd) {
        bPendingDelete = true;
    }
}

void FadingSprite::render()
{
    if (delay > 0) {
        return;
    }
    Renderable::render();
}

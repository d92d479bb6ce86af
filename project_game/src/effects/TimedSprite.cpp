/*
 * Counts down a delay, then runs an age clock and writes the resulting fade into the colour's top
 * byte, leaving the other three as they are.
 */
#include "effects/TimedSprite.h"

#include <algorithm>

void TimedSprite::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    if (delay > 0) {
        delay -= dt;
    }
    if (delay > 0) {
        return;
    }
    if (age < lifetime) {
        age += dt;
        color = (color & 0x00FFFFFFu) | (static_cast<UColor>(fadedAlpha()) << 24);
    }
    if (age >= lifetime && removeWhenDone) {
        bPendingDelete = true;
    }
}

void TimedSprite::render()
{
    if (delay <= 0) {
        Renderable::render();
    }
}

int32_t TimedSprite::fadedAlpha() const
{
    double alpha = 255;
    if (fadeIn > 0 && age < fadeIn) {
        alpha = 255 * age / fadeIn;
    } else if (fadeOut > 0 && age > lifetime - fadeOut) {
        // With lifetime 2, fadeOut 0.5 and age 1.75 this gives 127. Where the fades overlap, the
        // fade-in wins.
        alpha = 255 * (lifetime - age) / fadeOut;
    }
    return static_cast<int32_t>(std::clamp(alpha, 0.0, 255.0));
}

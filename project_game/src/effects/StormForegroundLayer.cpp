/*
 * Feeds the layer's wave from absolute time, so no scroll state builds up between ticks.
 */
#include "effects/StormForegroundLayer.h"

#include <cmath>
#include <numbers>

#include "core/Vyr.h"
#include "media/VyrGraphics.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(StormForegroundLayer, Renderable);

namespace {

float fraction(double value)
{
    return static_cast<float>(value - std::floor(value));
}

} // namespace

StormForegroundLayer::StormForegroundLayer()
    : BackgroundLayer(u"stormFG:0", vyr->pVyrGraphics->virtualWidth + 100, vyr->pVyrGraphics->virtualWidth + 100)
{
    color = 0x10FFFFFF;
}

void StormForegroundLayer::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    // Taking the fraction in double before the cast keeps the scroll smooth at large times. The
    // first wraps every 0.5 s, the second every 4 s.
    wave(-fraction(2 * time), -fraction(time / 4), 2, static_cast<float>(time / 4), kPi, kPi / 8);
}

/*
 * Creates all its spark streaks as children at once and shrinks its own flash sprite over them,
 * staying alive until the flash is gone and the last spark has been removed.
 */
#include "effects/SparkBurstEffect.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "effects/SparkStreak.h"

VYR_REGISTER_ABSTRACT(SparkBurstEffect, Renderable);

namespace {
constexpr uint32_t kDefaultFlash = 0xFFFF4000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr double kFlashSpeed = 4;
}

SparkBurstEffect::SparkBurstEffect(int32_t count, float x, float y, float z, float distA, float distB, float dir,
                                   float spread, uint32_t colour, float flashScale, double rate)
    : flashScale(flashScale)
{
    pSkin = findFrame(u"flareBig:0");
    position = V3(x, y, z);
    color = colour != 0 ? colour : kDefaultFlash;
    scale = V3(flashScale, flashScale, 1);
    onXformChanged();
    Skin* sparkSkin = findFrame(colour != 0 ? u"spark:0" : u"spark:1");
    const uint32_t sparkColour = colour != 0 ? colour : kWhite;
    for (int32_t i = 0; i < count; ++i) {
        // Each spark gets its own distance and angle from the fan; a count of 0 leaves just the
        // flash.
        const BurstDraw d = drawFan(dir, spread, distA, distB, true);
        addChild(new SparkStreak(sparkSkin, x, y, z, d.distance, d.angle, sparkColour, rate));
    }
}

void SparkBurstEffect::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const float f = static_cast<float>(std::min(kFlashSpeed * timeInState, 1.0));
    // The shrink is linear, so after an eighth of a second the flash is at half its starting
    // scale.
    setScaleXY(flashScale * (1 - f));
    // The exact comparison works because min returns precisely 1 once the time is up. Waiting for
    // the children keeps sparks that outlive the flash from being cut off.
    if (f == 1 && firstChild == nullptr) {
        bPendingDelete = true;
    }
}

void SparkBurstEffect::render()
{
    VyrBase::render();
    Renderable::render();
}

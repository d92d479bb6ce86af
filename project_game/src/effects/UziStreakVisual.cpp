/*
 * Stretches one sprite over the distance of a shot and then shrinks it along its length, with a
 * flickering flare as a child at the origin.
 */
#include "effects/UziStreakVisual.h"

#include <cmath>
#include <numbers>

#include "core/LerpFunctions.h"
#include "base/EffectSupport.h"
#include "media/Skin.h"

UziStreakVisual::UziStreakVisual(float targetX, float targetY, float targetZ, float originX, float originY,
                                 float originZ)
{
    setSkin(findFrame(u"bulletUzi:0"));
    const V3 origin(originX, originY, originZ);
    const V3 d = V3(targetX, targetY, targetZ) - origin;
    // A shot of 300 units with a skin 100 wide gives a scale of 3.
    baseScale = d.length() / pSkin->width;
    position = origin;
    // The half turn points the skin's negative x axis at the target.
    rotation = V3(0, 0, std::atan2(d.y, d.x) + std::numbers::pi_v<float>);
    setScale(V3(baseScale, 1, 1));
    flare = new Renderable();
    flare->setSkin(findFrame(u"flareSmall:0"));
    flare->setPosition(origin);
    addChild(flare);
}

void UziStreakVisual::tick(double time, double dt)
{
    const auto a = static_cast<float>(timeInState);
    const float p = clamp01(a / 0.25f);
    const float f = clamp01(a / 0.4f);
    setScale(V3(baseScale * (1 - p), 1, 1));
    // The first factor flickers anew on each tick around 1, while the second falls steadily from
    // 0.5 to 0.
    flare->setScale(V3(1, 1, 1) * ((randomFraction() * 0.5f + 0.75f) * (0.5f - 0.5f * f)));
    if (p >= 1) {
        bPendingDelete = true;
    }
    VyrBase::tick(time, dt);
}

void UziStreakVisual::render()
{
    Renderable::render();
    VyrBase::render();
}

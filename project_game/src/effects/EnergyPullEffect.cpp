/*
 * Spawns streaks as children and scales a glow and a core by one shared strength. Computing that
 * strength also spawns streaks or marks the effect for deletion, so it belongs once in each tick.
 * The core is a member, not a child: it is scaled and drawn by hand and does not count towards the
 * streak limit.
 */
#include "effects/EnergyPullEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/EffectSupport.h"
#include "effects/EnergyPullStreak.h"
#include "media/Texture.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(EnergyPullEffect, Renderable);

EnergyPullEffect::EnergyPullEffect(float x, float y, float z, float _size, UColor _colourA, UColor _colourB,
                                   double _spawnGrowth, double _fadeRate, double _stopTime)
    : centre(x, y, z)
    , size(_size)
    , colourA(_colourA)
    , colourB(_colourB)
    , spawnGrowth(_spawnGrowth)
    , fadeRate(_fadeRate)
    , stopTime(_stopTime)
    , streakSheet(findSheet(u"energyPull5"))
{
    setSkin(findFrame(u"flareBig:0"));
    setPosition(centre);
    color = withAlpha(colourB, 255);
    core.setSkin(pSkin);
    core.setPosition(centre);
    core.color = withAlpha(colourA, 255);
}

float EnergyPullEffect::strength(double age)
{
    if (stopTime < 0 || age < stopTime) {
        // With spawnGrowth 1 the target is 1 streak at age 0, 4 at age 1 and 9 at age 2. At most
        // one is added per call, so the count may lag behind.
        const double target = std::min<double>(kMaxStreaks, std::trunc(std::pow(spawnGrowth * age + 1, 2)));
        if (countChildren() < target) {
            spawnStreak();
        }
        return static_cast<float>(std::min(1.0, fadeRate * age));
    }
    const double h = std::min(1.0, (age - stopTime) * fadeRate);
    // Streaks delete themselves on landing, so an empty child list means the last one is gone.
    if (h >= 1 && firstChild == nullptr) {
        bPendingDelete = true;
    }
    return static_cast<float>(1 - h);
}

void EnergyPullEffect::spawnStreak()
{
    const float angle = randomFraction() * kTwoPi;
    const float distance = (75 + 75 * randomFraction()) * size;
    auto* streak = new EnergyPullStreak(streakSheet->skins[0], streakSheet->skins[1], colourA, colourB, centre.x,
                                        centre.y, centre.z, distance, angle);
    addChildFirst(streak);
}

void EnergyPullEffect::tick(double time, double dt)
{
    const float g = strength(timeInState);
    Renderable::tick(time, dt);
    rotation.z = randomFraction() * kTwoPi;
    core.rotation.z = randomFraction() * kTwoPi;
    setScale(V3(1, 1, 1) * (size * 0.75f * g));
    core.setScale(V3(1, 1, 1) * (size * g));
}

void EnergyPullEffect::render()
{
    core.render();
    VyrBase::render();
    Renderable::render();
}

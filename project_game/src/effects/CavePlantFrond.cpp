/*
 * Places a sprite on a looping figure computed from absolute time and random constants drawn once,
 * then attaches it to its owner's transform. The owner is read on every tick, so it must outlive
 * the frond.
 */
#include "effects/CavePlantFrond.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/EffectSupport.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(CavePlantFrond, Renderable);

CavePlantFrond::CavePlantFrond(Renderable* _owner, UColor colour)
    : owner(_owner)
{
    radius = 10 + 35 * randomFraction();
    phaseA = randomFraction();
    phaseB = randomFraction();
    speed = (0.5f + 0.5f * randomFraction()) * 0.25f;
    setSkin(findFrame(u"cavePlant:5"));
    const float s = 0.7f + 0.3f * randomFraction();
    scale = V3(s, s, s);
    rotation.z = randomFraction() * 2 * kPi;
    color = colour;
}

void CavePlantFrond::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    const float a = speed * static_cast<float>(time) + phaseB;
    // The sideways swing runs three cycles for every two of the vertical one.
    const float x = radius * std::cos((a + phaseA) * 6 * kPi);
    // For x >= 0 the factor is 1 and the height is full; at x = -25 k is 0.5 and the height
    // shrinks to 0.4375.
    const float k = std::clamp((x + 50) / 50, 0.0f, 1.0f);
    position = V3(x, (0.25f + 0.75f * k * k) * radius * std::sin(a * 4 * kPi), 0);
    setParentMatrix(owner->xform);
}

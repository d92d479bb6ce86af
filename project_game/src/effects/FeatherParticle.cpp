/*
 * Fixes a feather's random traits at construction, then computes its place and size from its age
 * at each tick. Only the frame phase is carried from tick to tick.
 */
#include "effects/FeatherParticle.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(FeatherParticle, Renderable);

namespace {
constexpr uint32_t kYellow = 0xFFFFDB6A;
constexpr float kSwayWidth = 16;
constexpr float kSinkSpeed = 64;
constexpr double kShrinkFrom = 0.85;
}

FeatherParticle::FeatherParticle(int32_t kind, float x, float y, float z, float angle, float distance)
    : start(x, y, z), end(start + V3(std::cos(angle), std::sin(angle), 0) * distance)
{
    lifetime = 1 + 2 * randomFraction();
    swayFrequency = 2 + 2 * randomFraction();
    swayPhase = randomFraction() * kTwoPi;
    size = 1 + 0.4f * randomFraction();
    sheet = findSheet(u"feather");
    const float sign = randomSign();
    spin = sign * (0.5f + 2.5f * randomFraction());
    bSkipVisibility = true;
    framePhase = randomFraction();
    // Kind 0 thus lives 2 to 6 seconds instead of 1 to 3.
    if (kind == 0) {
        size *= 2;
        lifetime *= 2;
    } else if (kind == 6) {
        color = kYellow;
        size *= 0.5f;
    }
    pSkin = sheetFrameAt(sheet, framePhase);
    position = start;
    scale = V3(size, size, 1);
    onXformChanged();
}

float FeatherParticle::sizeAt(double age) const
{
    // With a lifetime of 2 the shrinking starts at 1.7, and at 1.85 half the size is left.
    const double shrinkStart = kShrinkFrom * lifetime;
    if (age < shrinkStart) {
        return size;
    }
    return size * static_cast<float>((lifetime - age) / (lifetime - shrinkStart));
}

void FeatherParticle::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const double age = timeInState;
    // Returning here keeps sizeAt from being asked for an age past the lifetime, which would give
    // a negative size.
    if (age > lifetime) {
        bPendingDelete = true;
        return;
    }
    const V3 p = V3::interpolate(start, end, static_cast<float>(age), InterpolationCurve::QuadOut);
    const double q = std::clamp(age / lifetime, 0.0, 1.0);
    // The frame rate falls linearly to 0, so a spin of 2 over 2 seconds runs through the frames
    // about twice.
    framePhase = wrapPhase(framePhase + static_cast<float>(spin * (1 - age / lifetime) * dt));
    pSkin = sheetFrameAt(sheet, framePhase);
    // The sway's reach grows from 0, so the feather leaves its start without a jump; at half its
    // life it reaches 8 units.
    const float sway = static_cast<float>(q * kSwayWidth * std::cos(age * swayFrequency + swayPhase));
    position = V3(p.x + sway, p.y - kSinkSpeed * static_cast<float>(age), p.z);
    const float s = sizeAt(age);
    scale = V3(s, s, 1);
    onXformChanged();
}

/*
 * Moves an undrawn chunk through the air and has it throw puffs into three shared layers at
 * intervals. Each tick of its life updates velocity, then position, then the puff timer; leavePuff
 * uses the resulting position, heading and life share p. After the life ends it stays only until
 * its child list is empty.
 */
#include "effects/BurningFragment.h"

#include <cmath>

#include "core/Color.h"
#include "effects/ExplosionEmitter.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(BurningFragment, VyrBase);

namespace {
constexpr float kFragmentGravity = 256;
constexpr float kPuffSpread = 0.7853982f;
constexpr float kPuffDistance = 50;
}

BurningFragment::BurningFragment(float x, float y, float z, float angle, float speed, float scale,
                                 const Colours& colours, const std::array<FlyingSpriteLayer*, 3>& groups, double rate,
                                 double advance)
    : groups(groups),
      velocity(speed * std::cos(angle), speed * std::sin(angle), 0),
      rate(rate),
      scale(scale),
      colours(colours)
{
    // Both positions start at the advanced point, so the first heading measures only the first
    // tick's own move.
    position = V3(x, y, z) + velocity * static_cast<float>(advance);
    previousPosition = position;
}

void BurningFragment::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const float p = static_cast<float>(timeInState * rate);
    if (p > 1) {
        if (firstChild == nullptr) {
            bPendingDelete = true;
        }
        return;
    }
    // Motion is scaled by the share of life the tick covers, not by seconds: over a whole life
    // velocity.y drops by 256, however long that life is.
    const float e = static_cast<float>(dt * rate);
    velocity.y -= kFragmentGravity * e;
    position += velocity * e;
    const V3 moved = position - previousPosition;
    previousPosition = position;
    accumulator += dt;
    // The accumulator starts at the full interval, so the first tick already leaves a puff.
    // Resetting it to 0 drops any excess, and a long tick leaves one puff, not several.
    if (accumulator >= interval) {
        accumulator = 0;
        // The heading of this tick's move: only a puff needs it.
        leavePuff(p, std::atan2(moved.y, moved.x));
    }
}

void BurningFragment::leavePuff(float p, float heading)
{
    uint32_t now[3];
    for (size_t k = 0; k < 3; ++k) {
        now[k] = lerpColor(colours[k][0], colours[k][1], p);
    }
    // The size falls from 4 to 2 times the scale, slowly at first: halfway through life it is
    // still 3.5.
    const float size = (4 - 2 * p * p) * scale;
    // Adding pi to the heading throws the puff backwards, against the movement.
    ExplosionEmitter::throwSmokeAndExplosion(1, position.x, position.y, position.z, kPuffDistance, kPuffDistance,
                                             heading + kPi, kPuffSpread, size, size, now[0], now[1], now[2], groups,
                                             rate, rate);
}

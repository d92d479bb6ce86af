/*
 * Bends one joint of a chain and passes the resulting transform to the next. A new target is
 * stored with its delay, and `tick` counts that down before handing the target to the
 * interpolator. The transform is refreshed before it is passed on, so the order inside `tick`
 * matters.
 */
#include "enemies/CrabSegment5.h"

#include <cmath>

#include "core/MathConstants.h"
#include "core/Packet.h"
#include "base/ReplicatedArguments.h"
#include "enemies/CrabSegment5Calls.h"

VYR_REGISTER(CrabSegment5, Enemy);

void CrabSegment5::construct(const V3& at, float segmentScale, float size, bool isFlipped)
{
    RPCCrabSegment5Construct(this, at, segmentScale, size, isFlipped).invoke();
}

void CrabSegment5::local_constructSegment(const V3& at, float segmentScale, float size, bool isFlipped)
{
    Enemy::local_construct();
    position = at;
    setScaleXY(segmentScale);
    onXformChanged();
    sizeFactor = size;
    flipped = isFlipped;
}

void CrabSegment5::setTargetAngle(float angle, float delay, float rate)
{
    RPCCrabSegment5SetTargetAngle(this, angle, delay, rate).invoke();
}

// Shifting by π puts the wrap at the range's ends. For 3π/2 the remainder is π/2 and the result
// -π/2; for -3π/2 it is -π/2, and the negative branch gives π/2.
float CrabSegment5::normalisedAngle(float angle)
{
    const float x = angle + kPi;
    const float r = std::fmod(x, kTwoPi);
    return x < 0 ? r + kPi : r - kPi;
}

void CrabSegment5::local_setTargetAngle(float angle, float delay, float rate)
{
    // The rate applies at once, even to a bend still running, while the target waits for the
    // delay. A second call before then replaces the pending target.
    bendAngle.speed = rate;
    targetAngle = normalisedAngle(flipped ? -angle : angle);
    poseDelay = delay;
}

void CrabSegment5::tick(double time, double dt)
{
    // Crossing below zero starts the target once, and the negative value then keeps this block
    // shut. A delay of 0 starts on the next tick that has a positive dt.
    if (poseDelay >= 0) {
        poseDelay -= dt;
        if (poseDelay < 0) {
            bendAngle.setTarget(targetAngle, 0);
        }
    }
    bendAngle.tick(time, dt);
    rotation.z = bendAngle.value;
    onXformChanged();
    // The last segment has no renderable sibling, so the cast gives null and nothing is passed on.
    if (auto* following = dynamic_cast<Renderable*>(static_cast<VyrBase*>(next))) {
        following->setParentMatrix(xform);
    }
    Enemy::tick(time, dt);
}

void CrabSegment5::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    ReplicatedArguments::carryHalfDouble(packet, poseDelay);
    ReplicatedArguments::carryHalf(packet, targetAngle);
    ReplicatedArguments::carryHalf(packet, sizeFactor);
    bendAngle.netReplicate(packet);
    packet.doBool(flipped);
}

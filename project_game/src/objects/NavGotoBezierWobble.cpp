/*
 * Lets the base command place the object on its path, then pushes it sideways and sways its
 * heading by the cosine of a phase that grows with time.
 */
#include "objects/NavGotoBezierWobble.h"

#include <cmath>

#include "core/Packet.h"
#include "objects/NavigationCalls.h"
#include "core/MathConstants.h"

VYR_REGISTER(NavGotoBezierWobble, NavGotoBezier);

namespace {
}

void NavGotoBezierWobble::setParameters(float newSpeed, bool timeBased, float newAmplitude, double newWobbleRate,
                                        float phase, float newTurnFactor)
{
    RPCNavGotoBezierWobbleSetParameters(this, newSpeed, timeBased, newAmplitude, newWobbleRate, phase, newTurnFactor)
        .invoke();
}

void NavGotoBezierWobble::local_setParameters(float newSpeed, bool timeBased, float newAmplitude,
                                              double newWobbleRate, float phase, float newTurnFactor)
{
    NavGoto::local_setSpeed(newSpeed, timeBased);
    amplitude = newAmplitude;
    wobbleRate = newWobbleRate;
    wobblePhase = phase;
    turnFactor = newTurnFactor;
}

void NavGotoBezierWobble::apply(double time, double dt)
{
    // The base runs first because the swing is added to the position and heading it leaves.
    NavGotoBezier::apply(time, dt);
    wobblePhase += static_cast<float>(wobbleRate * dt);
    const float h = angle;
    const float swing = std::cos(wobblePhase);
    // At phase 0 the cosine is 1, so an amplitude of 20 shifts the object by 20 at right angles to
    // the heading.
    position += V3::fromAngle(h + kHalfPi) * (swing * amplitude);
    // A turnFactor of 0 keeps the path's heading; 0.5 at full swing turns it by 45 degrees.
    angle = lerpAngle(h, h + swing * kHalfPi, turnFactor);
}

void NavGotoBezierWobble::netReplicate(Packet& packet)
{
    NavGotoBezier::netReplicate(packet);
    packet.doFloat16(amplitude);
    carryHalfDouble(packet, wobbleRate);
    packet.doFloat16(turnFactor);
    packet.doFloat16(wobblePhase);
}

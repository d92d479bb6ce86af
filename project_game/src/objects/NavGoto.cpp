/*
 * Runs a progress value from 0 to 1 and reports the end, but never writes a position; derived
 * commands turn the progress into a pose. They call startRun with their length to get a rate, so
 * speed and mode must be set before that, and a later change waits for the next run.
 */
#include "objects/NavGoto.h"

#include <algorithm>

#include "core/InterpolatedValue.h"
#include "core/Packet.h"
#include "objects/NavigationCalls.h"

VYR_REGISTER(NavGoto, NavCommand);

void NavGoto::setSpeed(float newSpeed, bool timeBased) { RPCNavGotoSetSpeed(this, newSpeed, timeBased).invoke(); }

void NavGoto::local_setSpeed(float newSpeed, bool timeBased)
{
    speed = newSpeed;
    bTimeBased = timeBased;
}

void NavGoto::setCurveEasing(InterpolationCurve type)
{
    RPCNavGotoSetCurveEasing(this, static_cast<int32_t>(type)).invoke();
}

void NavGoto::local_setCurveEasing(int32_t type) { curveEasing = static_cast<InterpolationCurve>(type); }

void NavGoto::apply(double, double dt)
{
    progress += static_cast<float>(rate * dt);
    if (progress >= 1) {
        bDone = true;
    }
    progress = std::clamp(progress, 0.0f, 1.0f);
}

void NavGoto::local_start(const V3&, float, Renderable*) { progress = 0; }

void NavGoto::startRun(double length)
{
    progress = 0;
    if (bTimeBased) {
        rate = speed;
    } else if (length > 0) {
        // Speed 200 over 800 units gives a rate of 0.25, so the run takes 4 seconds.
        rate = static_cast<float>(static_cast<double>(speed) / length);
    } else {
        // Progress 1 makes the next apply report the end, and dividing by the zero length is
        // avoided.
        rate = 0;
        progress = 1;
    }
}

float NavGoto::easedProgress() const { return InterpolatedValue::interpolate(curveEasing, 0, 1, progress); }

void NavGoto::netReplicate(Packet& packet)
{
    NavCommand::netReplicate(packet);
    packet.doBool(bTimeBased);
    packet.doFloat16(speed);
    packet.doFloat16(rate);
    packet.doFloat16(progress);
    InterpolatedValue::replicateCurve(packet, curveEasing);
}

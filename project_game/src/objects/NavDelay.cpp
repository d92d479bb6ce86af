/*
 * Hands the delay to the base class as its duration and stores the start pose, which nothing here
 * moves afterwards.
 */
#include "objects/NavDelay.h"

#include "objects/ActionNavigationCalls.h"

VYR_REGISTER(NavDelay, NavCommand);

void NavDelay::setParameters(double delay) { RPCNavDelaySetParameters(this, delay).invoke(); }

void NavDelay::local_setParameters(double delay) { setDuration(delay); }

void NavDelay::local_start(const V3& point, float startAngle, Renderable*)
{
    position = point;
    angle = startAngle;
}

/*
 * Writes the pose straight into position and angle when the replicated call runs, without waiting
 * for the start.
 */
#include "objects/NavStatic.h"

#include "objects/NavigationCalls.h"

VYR_REGISTER(NavStatic, NavCommand);

void NavStatic::setParameters(const V3& point, float holdAngle)
{
    RPCNavStaticSetParameters(this, point, holdAngle).invoke();
}

void NavStatic::local_setParameters(const V3& point, float holdAngle)
{
    position = point;
    angle = holdAngle;
}

/*
 * Anchors the point when the parameters are set; the empty local_start keeps the arriving pose
 * from replacing it.
 */
#include "objects/NavStaticJIT.h"

#include "objects/ActionNavigationCalls.h"

VYR_REGISTER(NavStaticJIT, NavGlueToScenery);

void NavStaticJIT::setParameters(const V3& point, float holdAngle) { RPCNavStaticJITSetParameters(this, point, holdAngle).invoke(); }

void NavStaticJIT::local_setParameters(const V3& point, float holdAngle)
{
    anchorAt(point);
    angle = holdAngle;
}

void NavStaticJIT::local_start(const V3&, float, Renderable*) {}

/*
 * Keeps the pose fixed to the scenery by subtracting the camera's travel since the anchor was set.
 * The anchor and its camera sample belong together: anchorAt takes both at once, and replication
 * carries both.
 */
#include "objects/NavGlueToScenery.h"

#include "core/Packet.h"
#include "objects/ActionNavigationCalls.h"
#include "objects/NavGotoBezier.h"

VYR_REGISTER(NavGlueToScenery, NavCommand);

namespace {
V3 levelCameraPosition() { return NavGotoBezier::levelCameraPosition(); }
}

void NavGlueToScenery::setParameters(float holdAngle) { RPCNavGlueToScenerySetParameters(this, holdAngle).invoke(); }

void NavGlueToScenery::local_setParameters(float holdAngle) { angle = holdAngle; }

void NavGlueToScenery::local_start(const V3& point, float startAngle, Renderable*)
{
    anchorAt(point);
    angle = startAngle;
}

void NavGlueToScenery::anchorAt(const V3& point)
{
    position = point;
    anchor = point;
    cameraAtAnchor = levelCameraPosition();
}

// Computed from the total travel, so no rounding error builds up: with anchor x 10 and the camera
// gone from 100 to 103, x is 7.
void NavGlueToScenery::apply(double, double) { position = anchor - (levelCameraPosition() - cameraAtAnchor); }

void NavGlueToScenery::netReplicate(Packet& packet)
{
    NavCommand::netReplicate(packet);
    ReplicatedArguments::carryPlanar(packet, anchor);
    ReplicatedArguments::carryPlanar(packet, cameraAtAnchor);
}

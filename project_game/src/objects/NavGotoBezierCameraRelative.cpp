/*
 * Recomputes the path's shift on each pathOffset call: a reference x of 100 gives 70 with the
 * camera at 30.
 */
#include "objects/NavGotoBezierCameraRelative.h"

#include "base/ReplicatedArguments.h"

VYR_REGISTER(NavGotoBezierCameraRelative, NavGotoBezier);

V3 NavGotoBezierCameraRelative::pathOffset() const { return reference - levelCameraPosition(); }

void NavGotoBezierCameraRelative::netReplicate(Packet& packet)
{
    NavGotoBezier::netReplicate(packet);
    ReplicatedArguments::carryPlanar(packet, reference);
}

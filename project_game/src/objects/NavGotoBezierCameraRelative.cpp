#include "objects/NavGotoBezierCameraRelative.h"

#include "objects/ReplicatedCall.h"

VYR_REGISTER(NavGotoBezierCameraRelative, NavGotoBezier);

V3 NavGotoBezierCameraRelative::pathOffset() const { return reference - levelCameraPosition(); }

void NavGotoBezierCameraRelative::netReplicate(Packet& packet)
{
    NavGotoBezier::netReplicate(packet);
    carryPlanar(packet, reference);
}

/*
 * Gives a tentacle joint a collision circle and a picture, both mirrored by the side its tentacle
 * is on.
 */
#include "enemies/CrabSegment5Metal.h"

#include "base/EffectSupport.h"
#include "base/ReplicatedCall.h"
#include "enemies/CrabSegment5Calls.h"

VYR_REGISTER(CrabSegment5Metal, CrabSegment5);
GAME_REGISTER_OWN_CALL(RPCCrabSegment5MetalConstruct, CrabSegment5Metal, RPCCrabSegment5Construct);

namespace {
constexpr float kCrabMetalCircleX = -64;
constexpr float kCrabMetalCircleY = 5;
constexpr float kCrabMetalCircleRadius = 24;
}

void CrabSegment5Metal::local_constructSegment(const V3& at, float segmentScale, float size, bool isFlipped)
{
    CrabSegment5::local_constructSegment(at, segmentScale, size, isFlipped);
    // The centre sits 5 units to one side of the joint's axis, at +5 when flipped and -5
    // otherwise. Unlike the claw's circle, the radius ignores `size`.
    addCollisionCircle(V3(kCrabMetalCircleX, isFlipped ? kCrabMetalCircleY : -kCrabMetalCircleY, 0),
                       kCrabMetalCircleRadius);
}

void CrabSegment5Metal::netPostReplicate()
{
    CrabSegment5::netPostReplicate();
    // Picked after replication because it depends on `flipped`, which the base class carries.
    setSkin(findFrame(flipped ? u"bossCrab5Tentacle:1" : u"bossCrab5Tentacle:0"));
}

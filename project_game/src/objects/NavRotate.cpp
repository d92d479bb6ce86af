/*
 * Takes over the arriving pose at the start, then adds rate times elapsed time to the heading on
 * each apply. The server also sends its own angle at intervals, which local_syncAngle writes over
 * the local one.
 */
#include "objects/NavRotate.h"

#include "core/InterpolatedValue.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/ActionNavigationCalls.h"

VYR_REGISTER(NavRotate, NavCommand);

void NavRotate::setParameters(float rate) { RPCNavRotateSetParameters(this, rate).invoke(); }

void NavRotate::local_setParameters(float rate) { rotationRate = rate; }

void NavRotate::local_start(const V3& point, float startAngle, Renderable*)
{
    position = point;
    angle = startAngle;
}

void NavRotate::apply(double, double dt)
{
    angle = InterpolatedValue::wrapAngle(angle + static_cast<float>(rotationRate * dt));
    ServerOnlyScope scope;
    // Without a role there is nobody to sync; otherwise the angle goes out on network frames 0,
    // 100, 200 and so on.
    if (!scope.skip && THEROLE && THEROLE->bNetworkFrame && THEROLE->networkFrame % kSyncFrames == 0) {
        syncAngle(angle);
    }
}

void NavRotate::syncAngle(float serverAngle) { RPCNavRotateSyncAngle(this, serverAngle).invoke(); }

void NavRotate::local_syncAngle(float serverAngle) { angle = serverAngle; }

void NavRotate::netReplicate(Packet& packet)
{
    NavCommand::netReplicate(packet);
    packet.doFloat16(rotationRate);
}

/*
 * Each peer advances its own orbit angle, so the motion is smooth between the server's
 * corrections. joinOrbit sets the owner and the constants, tick turns them into a position around
 * the ship, and a crash found there by the server ends in local_onCrash.
 */
#include "objects/OrbitingAddon.h"

#include <cmath>

#include "core/InterpolatedValue.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "base/SessionWorld.h"
#include "base/PlayerInfo.h"

void OrbitingAddon::joinOrbit(PlayerInfo* owner, float radius, float speed, float offset)
{
    setPlayerOwner(owner);
    angularSpeed = speed;
    angleOffset = offset;
    orbitRadius = radius;
}

void OrbitingAddon::tick(double, double dt)
{
    // Wrapping keeps the running angle bounded however long the add-on lives.
    orbitAngle = InterpolatedValue::wrapAngle(orbitAngle + static_cast<float>(angularSpeed * dt));
    const float a = angleOffset + orbitAngle;
    rotation.z = a + facing;
    auto* ship = playerOwner.get() ? dynamic_cast<GameObject*>(getPlayerOwner()->ship.get()) : nullptr;
    // Without a ship the add-on keeps its last position, though its angle and rotation still
    // advance.
    if (ship) {
        position = ship->position + V3(std::cos(a), std::sin(a), 0) * orbitRadius;
    }
    onXformChanged();
    ServerOnlyScope scope;
    if (!scope.skip) {
        if (THEROLE && THEROLE->bNetworkFrame && THEROLE->networkFrame % kSyncFrames == 0) {
            setAngle(orbitAngle);
        }
        checkCrashCollisions();
    }
}

void OrbitingAddon::local_onCrash(CollisionCircle*, CollisionCircle*) { server_remove(); }

void OrbitingAddon::netReplicate(Packet& packet)
{
    Addon::netReplicate(packet);
    // One sequence serves writing and reading, so its order is the wire format.
    packet.doFloat16(angularSpeed);
    packet.doFloat16(orbitAngle);
    packet.doFloat16(angleOffset);
    packet.doFloat16(orbitRadius);
}

void OrbitingAddon::netPostReplicate()
{
    if (SessionWorld* world = SessionWorld::current()) {
        listCollisionCircles(world->playerCircles);
    }
}

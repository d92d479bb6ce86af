/*
 * Keeps a weapon's emitter aligned with its owner's ship and resolves instant rays for it.
 * `placeOnShip` stores the offset and angle, `followShip` refreshes the heading from them, and
 * `server_fireRay` turns a ray into a collision at the entry point. Call `followShip` first and
 * stop if it returns false, because `muzzle` needs the ship.
 */
#include "player/Outlet.h"

#include <cmath>

#include "base/PlayerInfo.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "player/PlayerObject.h"

VYR_REGISTER(Outlet, Bullet);

Outlet::Outlet()
{
    removeOnHit = false;
    countsAsShot = false;
}

void Outlet::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    followShip();
}

void Outlet::netReplicate(Packet& packet)
{
    // Goes straight to GameObject, so any fields Bullet's own version would carry are not sent for
    // an outlet.
    GameObject::netReplicate(packet);
    packet.doFloat16(angleOffset);
}

PlayerObject* Outlet::ship() const { return PlayerObject::shipOf(static_cast<PlayerInfo*>(playerOwner.get())); }

bool Outlet::followShip()
{
    PlayerObject* owner = ship();
    if (owner) {
        setHeading(owner->heading + angleOffset);
    }
    return owner != nullptr;
}

V3 Outlet::muzzle() const { return ship()->local2world(position); }

void Outlet::placeOnShip(PlayerInfo* owner, const V3& at, float angle)
{
    setPlayerOwner(owner);
    position = at;
    onXformChanged();
    angleOffset = angle;
    followShip();
}

Outlet::RayHit Outlet::server_fireRay(const V3& from, float angle, float length, float halfWidth)
{
    SessionWorld* world = SessionWorld::current();
    RayHit best{nullptr, length, 0};
    best.circle = server_firstAlong(world->enemyCircles, from, angle, length, halfWidth, best.distance, &best.angle);
    if (best.circle) {
        // The hit must be dealt at the entry point on the ray, which is `best.distance` along
        // `angle` from the start, not at the circle's centre.
        onCollideAt(best.circle, from + V3::fromAngle(angle) * best.distance);
    }
    world->shotFired();
    return best;
}

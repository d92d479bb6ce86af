/*
 * Decides on the server who picks up an item, then lets every peer carry out the result. Each
 * server tick looks for the first eligible circle and invokes the collect call, whose body is the
 * virtual onCollected; subclasses extend that with their own reward. The remaining methods are
 * helpers for moving kinds: drifting, leaving the play area and the velocity of a drop.
 */
#include "objects/Collectible.h"

#include <cmath>
#include <numbers>

#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "base/CollisionCircle.h"
#include "base/FieldReplication.h"
#include "base/ObjectLinkNode.h"
#include "objects/CollectibleCalls.h"
#include "base/PlayerShip.h"
#include "base/SessionWorld.h"
#include "base/PlayerInfo.h"

VYR_REGISTER(Collectible, GameObject);

Collectible::Collectible() { collisionSensitivity = 0.75f; }

void Collectible::tick(double time, double dt)
{
    GameObject::tick(time, dt);
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    VYR_CHECK(THEROLE != NULL);
    VYR_CHECK(THEROLE->isServer());
    if (CollisionCircle* circle = findCollector()) {
        collect(circle);
    }
}

CollisionCircle* Collectible::findCollector()
{
    // The margin scales with the pick-up's size and the zoom: a bounds radius of 20 at zoom 1
    // gives 0.75 * 20 = 15.
    const float margin = collisionSensitivity * boundsRadius * SessionWorld::current()->zoomFactor;
    for (ChildIterator it(&SessionWorld::current()->playerCircles); !it.bDone; it.next()) {
        auto* circle = static_cast<CollisionCircle*>(static_cast<ObjectLinkNode*>(it.current)->link.get());
        if (circle && mayCollect(*circle, margin)) {
            return circle;
        }
    }
    return nullptr;
}

bool Collectible::mayCollect(const CollisionCircle& circle, float margin) const
{
    // The host is tested for null before its intangible flag is read, so that order must stay. The
    // flags also spare most circles the geometry test at the end.
    if (!circle.enabled || !circle.inPlayArea || !circle.collectsPickups || circle.isObstacle || !circle.host ||
        circle.host->intangible) {
        return false;
    }
    // A circle without an owning player cannot be the reserved player's.
    if (reservedCollector.get() && playerOf(&circle) != reservedCollector.get()) {
        return false;
    }
    return circle.containsPoint(position, margin);
}

PlayerInfo* Collectible::playerOf(const CollisionCircle* circle)
{
    return circle->host ? static_cast<PlayerInfo*>(circle->host->playerOwner.get()) : nullptr;
}

bool Collectible::sentWithoutSetup(bool typeUnset) { return typeUnset && THEROLE && !THEROLE->isServer(); }

PlayerShip* Collectible::armedShipOf(const CollisionCircle* circle)
{
    // Yields null when the player, the ship or the weapon is missing, so callers need a single
    // test.
    PlayerInfo* player = playerOf(circle);
    PlayerShip* ship = player ? player->getShip() : nullptr;
    return ship && ship->getWeapon() ? ship : nullptr;
}

// Credits the points on every peer, but marks the pick-up for removal on the server only. The mark
// does not destroy the object here, so an override can call this first and still use the pick-up
// afterwards.
void Collectible::onCollected(CollisionCircle* circle)
{
    PlayerInfo* player = playerOf(circle);
    if (player && points > 0) {
        player->addPoints(points);
    }
    ServerOnlyScope scope;
    if (!scope.skip) {
        remove();
    }
}

void Collectible::collect(CollisionCircle* circle) { RPCCollectibleCollect(this, circle).invoke(); }

void Collectible::setReservedCollector(PlayerInfo* player)
{
    RPCCollectibleSetReservedCollector(this, player).invoke();
}

void Collectible::local_setReservedCollector(PlayerInfo* player) { reservedCollector.set(player); }

PlayerInfo* Collectible::getReservedCollector() const { return static_cast<PlayerInfo*>(reservedCollector.get()); }

void Collectible::netReplicate(Packet& packet)
{
    // The base state comes first and the reserved player after it; reading and writing share this
    // code, so the order is the packet's layout.
    GameObject::netReplicate(packet);
    carryLink(packet, reservedCollector, &PlayerInfo::classRecord);
}

void Collectible::refreshVisibility()
{
    // Several steps within one engine frame update the flag once; with bSkipVisibility set it
    // stays as it is.
    if (bSkipVisibility || visibilityFrame == vyr->frameCounter) {
        return;
    }
    visibilityFrame = vyr->frameCounter;
    updateVisibility();
}

bool Collectible::isLeaving(const V3& velocity, float bottom, int32_t openSide) const
{
    const auto& area = SessionWorld::current()->playRect;
    // Y grows upward here. Standing still counts as leaving: with the right edge at 400, a pick-up
    // at x 410 is leaving at speed 0 or 5, but not at -5, which brings it back. The bottom is a
    // parameter so that a caller can use another limit than the play area's.
    return (openSide != SIDE_LEFT && position.x < area.left && velocity.x <= 0) ||
           (openSide != SIDE_RIGHT && position.x > area.right && velocity.x >= 0) ||
           (openSide != SIDE_TOP && position.y > area.top && velocity.y >= 0) ||
           (openSide != SIDE_BOTTOM && position.y < bottom && velocity.y <= 0);
}

void Collectible::drift(const V3& velocity, double step)
{
    // Each peer moves the pick-up by itself; the visibility refresh and the removal below are the
    // server's.
    position += velocity * static_cast<float>(step);
    onXformChanged();
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    refreshVisibility();
    // Being out of view is not enough: a pick-up still on its way into the play area must survive.
    if (!bVisible && isLeaving(velocity, SessionWorld::current()->playRect.bottom, SIDE_NONE)) {
        remove();
    }
}

V3 Collectible::dropVelocity()
{
    // Adding pi turns the direction round: a starfield target of 0 gives a velocity along negative
    // x, between 50 and 100 units. The speed is drawn from THEROLE's generator and not from
    // localRandom, because peers have to agree on it.
    const float direction = SessionWorld::current()->starfieldDirection.target + std::numbers::pi_v<float>;
    const float speed = 50 + THEROLE->random.getF(50);
    return V3(std::cos(direction), std::sin(direction), 0) * speed;
}

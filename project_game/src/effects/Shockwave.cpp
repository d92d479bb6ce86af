/*
 * Runs an expanding blast by replicated calls. The create call carries the parameters to
 * local_construct, which stores them and, on the server side, lists the candidate circles. Each
 * server tick then advances the progress, derives radius and damage from it and sweeps the list. A
 * circle that is reached leaves the list and is damaged through a second replicated call, so
 * health and the owner's damage total change in local_damageCircle and not in the sweep itself.
 */
#include "effects/Shockwave.h"

#include <algorithm>
#include <cmath>

#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "base/CollisionCircle.h"
#include "base/ObjectLinkNode.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "base/PlayerInfo.h"

VYR_REGISTER(Shockwave, GameObject);
VYR_REGISTER(RPCShockwaveConstruct, RPC);
VYR_REGISTER(RPCShockwaveDamageCircle, RPC);

using namespace ReplicatedArguments;

namespace {

// The circle an entry watches, when it still exists, is enabled and its host is tangible.
CollisionCircle* liveCircle(BasicLink* entry)
{
    // The link can be empty by the time it is read, so both the listing and each later sweep come
    // through here instead of keeping a raw circle pointer.
    auto* circle = static_cast<CollisionCircle*>(static_cast<ObjectLinkNode*>(entry)->link.get());
    if (circle == nullptr || !circle->enabled || circle->host == nullptr || circle->host->intangible) {
        return nullptr;
    }
    return circle;
}

} // namespace

void Shockwave::create(PlayerInfo* owner, const V3& at, float radius, int32_t damageFrom, int32_t damageTo,
                       int32_t kind, double rate)
{
    RPCShockwaveConstruct(this, owner, at, radius, damageFrom, damageTo, kind, static_cast<float>(rate)).invoke();
}

void Shockwave::local_construct(PlayerInfo* owner, const V3& at, float radius, int32_t damageFrom, int32_t damageTo,
                                int32_t kind, double rate)
{
    setPlayerOwner(owner);
    local_setPosition(at.x, at.y);
    maxRadius = radius;
    startDamage = damageFrom;
    endDamage = damageTo;
    damageKind = kind;
    speed = rate;
    ServerOnlyScope scope;
    // Elsewhere the blast keeps an empty target list; it learns of hits through the damage calls.
    if (!scope.skip) {
        VYR_CHECK(THEROLE->isServer());
        listTargets();
    }
}

void Shockwave::listTargets()
{
    SessionWorld* world = SessionWorld::current();
    if (world == nullptr) {
        return;
    }
    for (BasicLink* entry = world->enemyCircles.firstChild; entry != nullptr; entry = entry->next) {
        CollisionCircle* circle = liveCircle(entry);
        if (circle != nullptr && circle->inPlayArea && !circle->isObstacle) {
            // The list is a snapshot: an enemy circle that appears or enters the play area later
            // is not added to it.
            targets.addChild(new ObjectLinkNode(circle));
        }
    }
}

void Shockwave::tick(double, double dt)
{
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    // Speed is the share of the full growth made per second, so a speed of 2 ends the blast after
    // half a second.
    progress += static_cast<float>(speed * dt);
    if (progress >= 1) {
        bPendingDelete = true;
        // The clamp makes the last sweep use exactly the maximum radius and the end damage. The
        // deletion mark does not stop that sweep, which still runs below in this same tick.
        progress = 1;
    }
    // Linear between the two values and cut to a whole number: from 100 to 20 at progress 0.5
    // gives 60.
    const auto damage = static_cast<int32_t>(static_cast<float>(startDamage) +
                                             static_cast<float>(endDamage - startDamage) * progress);
    if (playerOwner.get() != nullptr) {
        sweep(maxRadius * progress, damage);
    }
}

void Shockwave::sweep(float radius, int32_t damage)
{
    for (ChildIterator it(&targets, ChildIterator::DESTROY_PENDING); !it.bDone; it.next()) {
        CollisionCircle* circle = liveCircle(it.current);
        // A circle that is out of reach, disabled or intangible for now stays listed, so a later
        // sweep can still hit it.
        if (circle == nullptr || !circle->containsPoint(position, radius)) {
            continue;
        }
        const V3 d = circle->centre - position;
        const float length = d.length();
        const float gap = std::max(length - circle->radius, 0.0f);
        // The hit lies on the circle's near edge: with the centre 50 away and a radius of 10 the
        // gap is 40, so the point is 0.8 of the way to the centre. A blast starting inside the
        // circle hits at its own position, and the length test avoids dividing by zero when the
        // centres coincide.
        const V3 hit = length > 0 ? position + d * (gap / length) : position;
        damageCircle(circle, damage, hit);
        // Marking the list node, not the circle, is what limits each circle to one hit.
        static_cast<VyrBase*>(it.current)->bPendingDelete = true;
    }
}

void Shockwave::damageCircle(CollisionCircle* circle, int32_t damage, const V3& hit)
{
    RPCShockwaveDamageCircle(this, circle, damage, hit).invoke();
}

void Shockwave::local_damageCircle(CollisionCircle* circle, int32_t damage, const V3& hit)
{
    // The circle or its host may be absent where the call runs, and then nothing is damaged or
    // credited.
    if (circle == nullptr || circle->host == nullptr) {
        return;
    }
    const int32_t taken = circle->host->takeDamage(this, damage, damageKind, true, hit, circle);
    setHeading(std::atan2(hit.y - position.y, hit.x - position.x));
    if (auto* owner = static_cast<PlayerInfo*>(playerOwner.get())) {
        // The owner is credited with what the host reports as taken, which need not equal the
        // damage offered.
        owner->damageDealt += taken;
    }
}

void Shockwave::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    carryHalf(packet, maxRadius, Rounding::toWire);
    packet.doPackedInt(startDamage);
    packet.doPackedInt(endDamage);
    packet.doPackedInt(damageKind);
    auto rate = static_cast<float>(speed);
    carryHalf(packet, rate, Rounding::toWire);
    // Speed is a double but travels through a float; a reader needs this assignment to receive it.
    speed = rate;
    carryHalf(packet, progress, Rounding::toWire);
}

void RPCShockwaveConstruct::doArgs(Packet& packet)
{
    // The base arguments come first, and the order of the calls is the wire layout that writer and
    // reader share.
    RPC::doArgs(packet);
    carryReference(packet, owner);
    carryPlanar(packet, at, Rounding::toWire);
    carryHalf(packet, radius, Rounding::toWire);
    packet.doPackedInt(damageFrom);
    packet.doPackedInt(damageTo);
    packet.doPackedInt(kind);
    carryHalf(packet, rate, Rounding::toWire);
}

void RPCShockwaveConstruct::run()
{
    static_cast<Shockwave*>(target)->local_construct(owner, at, radius, damageFrom, damageTo, kind, rate);
}

void RPCShockwaveDamageCircle::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    carryReference(packet, circle);
    packet.doPackedInt(damage);
    carryPlanar(packet, hit, Rounding::toWire);
}

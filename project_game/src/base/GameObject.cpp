/*
 * Carries the common behaviour of objects in play: replicating the pose, keeping the collision
 * circles on it, and spreading changes to the peers. Setters such as setIntangible only build and
 * invoke a call; the field changes when the call's body runs the matching local_ method.
 * setHeading differs: it changes this copy alone. The crash test pairs the object's own circles
 * with the session's enemy circles and reports through onCrash. Code that changes the pose must go
 * on to onXformChanged, or the circles are left behind.
 */
#include "base/GameObject.h"

#include "base/CollisionCircle.h"
#include "base/GameObjectCalls.h"
#include "base/ObjectLinkNode.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"
#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "net/VyrBaseCalls.h"

VYR_REGISTER(GameObject, Renderable);

namespace {

constexpr int32_t kDifficultyFactors[] = {1, 3, 9};

// The circles of a container, in order, as a walk that skips circles being removed.
template <class Visit>
void forEachCircle(VyrBase& container, Visit visit)
{
    for (ChildIterator it(&container); !it.bDone; it.next()) {
        visit(*static_cast<CollisionCircle*>(it.current));
    }
}

// Whether a watched enemy circle can be crashed into now.
bool isCrashable(const CollisionCircle* circle)
{
    // Null comes from a list entry whose circle is gone. A circle without a host can still be
    // crashed into; a host rules it out only while intangible.
    return circle && circle->enabled && circle->inPlayArea && !(circle->host && circle->host->intangible);
}

}  // namespace

GameObject::GameObject() : playerOwner(this) {}

GameObject::~GameObject() = default;

void GameObject::render()
{
    if (drawChildrenFirst) {
        VyrBase::render();
        Renderable::render();
        return;
    }
    Renderable::render();
    VyrBase::render();
}

void GameObject::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    // Owner and pose go through locals, so a failed read leaves those of this copy untouched.
    // Heading and intangible are read straight into their fields.
    VyrBase* owner = playerOwner.get();
    packet.doPointer2(owner, &PlayerInfo::classRecord);
    float pose[5] = {position.x, position.y, rotation.z, scale.x, scale.y};
    for (float& value : pose) {
        packet.doFloat16(value);
    }
    packet.doFloat16(heading);
    packet.doBool(intangible);
    // A copy takes its pose before its circles: the circles read afterwards keep the centres the sender holds.
    if (!packet.bWriting && !packet.failed()) {
        playerOwner.set(owner);
        // Only five pose values travel, so a copy gets z 0, no turn about x or y, and a z scale of
        // 1.
        position = V3(pose[0], pose[1], 0);
        rotation = V3(0, 0, pose[2]);
        scale = V3(pose[3], pose[4], 1.0f);
        // The direction is not sent; it is derived again from the heading, as in setHeading.
        direction = V3::fromAngle(heading);
        onXformChanged();
    }
    collisionCircles.carryChildren(packet, true, &CollisionCircle::classRecord);
}

void GameObject::onXformChanged()
{
    Renderable::onXformChanged();
    forEachCircle(collisionCircles, [](CollisionCircle& circle) { circle.update(); });
}

void GameObject::onDelayedStateDue()
{
    // The order matters: the state-change body should find the new state already set.
    RPCSetState(this, stateGoto).invoke();
    onStateChangeCall();
}

int32_t GameObject::takeDamage(GameObject*, int32_t, int32_t, bool, const V3&, CollisionCircle*) { return 0; }

void GameObject::local_setIntangible(bool flag) { intangible = flag; }

void GameObject::local_onCrash(CollisionCircle*, CollisionCircle*) {}

PlayerInfo* GameObject::getPlayerOwner() const
{
    if (!playerOwner.get()) {
        failedCheck("playerOwner != NULL", VYR_LABEL, __FILE__, __LINE__);
    }
    return static_cast<PlayerInfo*>(playerOwner.get());
}

void GameObject::setPlayerOwner(PlayerInfo* player) { RPCSetPlayerOwner(this, player).invoke(); }
void GameObject::local_setPlayerOwner(PlayerInfo* player) { playerOwner.set(player); }

int32_t GameObject::calcFinalPoints(int32_t basePoints)
{
    const SessionWorld* world = SessionWorld::current();
    VYR_CHECK(world != NULL);
    const int32_t difficulty = world->checkedDifficulty(VYR_SITE);
    VYR_CHECK(world->difficulty >= 0);
    // The difficulty is the index into the three factors: 50 points at difficulty 2 give 50 * 9 =
    // 450.
    return basePoints * kDifficultyFactors[difficulty];
}

void GameObject::setIntangible(bool flag) { RPCSetIntangible(this, flag).invoke(); }

void GameObject::setPosition(float x, float y) { RPCGameObjectSetPosition(this, V3(x, y, 0)).invoke(); }
void GameObject::local_setPosition(float x, float y)
{
    // Any earlier z is dropped, as objects are placed in the plane.
    position = V3(x, y, 0);
    onXformChanged();
}

void GameObject::onStateChangeCall() { RPCGameObjectStateChange(this).invoke(); }
void GameObject::onCrash(CollisionCircle* own, CollisionCircle* other) { RPCOnCrash(this, own, other).invoke(); }

void GameObject::setHeading(float angle)
{
    // Heading and direction describe the same angle and must change together. Code that writes
    // heading directly leaves direction stale.
    heading = angle;
    direction = V3::fromAngle(angle);
}

void GameObject::server_remove()
{
    ServerOnlyScope scope;
    if (!scope.skip) {
        // The object is marked, not deleted here, so the caller's pointer is still good when this
        // returns.
        bPendingDelete = true;
    }
}

void GameObject::checkCrashCollisions()
{
    VYR_CHECK(THEROLE->isServer());
    SessionWorld* world = SessionWorld::current();
    if (!world) {
        return;
    }
    forEachCircle(collisionCircles, [&](CollisionCircle& own) {
        if (!own.enabled) {
            return;
        }
        for (ChildIterator it(&world->enemyCircles); !it.bDone; it.next()) {
            // The list holds watching nodes rather than circles, so the link has to be followed
            // and may be empty.
            auto* enemy = static_cast<CollisionCircle*>(static_cast<ObjectLinkNode*>(it.current)->link.get());
            if (isCrashable(enemy) && own.sweptHitsCircle(*enemy)) {
                onCrash(&own, enemy);
                // This leaves only the lambda, so the walk goes on with the next own circle. Two
                // own circles touching the same enemy therefore give two crash calls.
                return;
            }
        }
    });
}

void GameObject::listCollisionCircles(VyrBase& list)
{
    // The circles stay children of their own container; the list gets nodes that it can keep after
    // the object and its circles are gone.
    forEachCircle(collisionCircles, [&](CollisionCircle& circle) { list.addChild(new ObjectLinkNode(&circle)); });
}

CollisionCircle* GameObject::addCollisionCircle(const V3& offset, float baseRadius)
{
    auto* circle = new CollisionCircle;
    // Each peer gives the circle its own next id here, so all peers must add their circles in the
    // same order.
    registerNewObject(circle);
    // The container is not registered: every peer adds the circle itself, so only a shared body may do it.
    VYR_CHECK(THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient);
    circle->attach(this, offset, baseRadius);
    // The hooks are run directly, because this body already runs on every peer. They come after
    // attach(), so they find the circle with its host, offset and radius.
    circle->local_netPostReplicate();
    circle->local_netPostReplicateLate();
    collisionCircles.addChild(circle);
    return circle;
}

/*
 * Moves bullets, finds the collision circles they meet and turns contacts into damage and
 * statistics. flyAndHit is the path of one tick: it advances the bullet first, then, where the
 * server scope is not skipped, tests the new position against the targets and checks the view. A
 * hit goes through onCollide or onCollideAt, which invoke calls, while the local_ methods do the
 * work.
 */
#include "base/Bullet.h"

#include <cmath>

#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "base/EffectSupport.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "base/CollisionCircle.h"
#include "base/ObjectLinkNode.h"
#include "base/VisibilityRefresh.h"
#include "base/BulletCalls.h"
#include "base/SessionWorld.h"
#include "base/PlayerInfo.h"

VYR_REGISTER(Bullet, GameObject);

CollisionCircle* Bullet::hittable(BasicLink* entry)
{
    // The casts are unchecked, so a target list must hold only link nodes that point to collision
    // circles. A circle without a host still counts as hittable.
    auto* circle = static_cast<CollisionCircle*>(static_cast<ObjectLinkNode*>(entry)->link.get());
    if (!circle || !circle->enabled || !circle->inPlayArea || (circle->host && circle->host->intangible)) {
        return nullptr;
    }
    return circle;
}

void Bullet::setPlayerOwner(PlayerInfo* owner)
{
    GameObject::setPlayerOwner(owner);
    if (owner) {
        // Scales the damage in place, so a second call would scale it again: with a factor of 2,
        // 10 becomes 20, then 40. launchAlong already makes this call.
        damage *= owner->damageFactor;
    }
    SessionWorld* world = SessionWorld::current();
    if (countsAsShot && owner && world) {
        world->shotFired();
    }
}

void Bullet::onCollide(CollisionCircle* circle) { RPCBulletOnCollide(this, circle).invoke(); }

void Bullet::local_onCollide(CollisionCircle* circle) { onCollideAt(circle, position); }

void Bullet::onCollideAt(CollisionCircle* circle, const V3& at) { RPCBulletOnCollideAt(this, circle, at).invoke(); }

void Bullet::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    // The owner is fetched before the bullet may be removed, so the bookkeeping at the end needs
    // nothing more from the bullet.
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    // Without a circle or host the damage is 0, yet the bullet is still removed and the impact
    // still counted. The owner is credited with what takeDamage returns, not with the bullet's
    // nominal damage.
    const int32_t dealt =
        circle && circle->host ? circle->host->takeDamage(this, damage, damageKind, capFlag, at, circle) : 0;
    if (removeOnHit) {
        server_remove();
    }
    SessionWorld* world = SessionWorld::current();
    if (owner && world) {
        world->shotImpacted();
        owner->damageDealt += dealt;
    }
}

int32_t Bullet::withDebugFactor(int32_t base) const
{
    const auto* owner = static_cast<const PlayerInfo*>(playerOwner.get());
    return owner ? base * owner->damageFactor : base;
}

void Bullet::launchAlong(PlayerInfo* owner, const V3& at, float angle)
{
    setPlayerOwner(owner);
    position = at;
    setHeading(angle);
    rotation.z = angle;
    onXformChanged();
}

void Bullet::setFrame(const std::u16string& frame) { setSkin(findFrame(frame)); }

void Bullet::flyAndHit(VyrBase SessionScene::*targets, float distance, float margin, bool swept, const CodeSite& tick)
{
    advance(distance);
    ServerOnlyScope scope;
    SessionWorld* world = SessionWorld::current();
    if (scope.skip || !world) {
        return;
    }
    checkServerRole(tick);
    server_hitFirst(world->*targets, margin, swept);
    server_removeWhenOutOfView();
}

void Bullet::animate(const Texture* sheet, float& phase, float cycles)
{
    phase = wrapPhase(phase + cycles);
    Skin* frame = sheetFrameAt(sheet, phase);
    if (frame != pSkin) {
        setSkin(frame);
    }
}

void Bullet::advance(float distance)
{
    position += direction * distance;
    onXformChanged();
}

bool Bullet::server_hitFirst(VyrBase& targets, float margin, bool swept)
{
    // Takes the first match in list order, not the nearest, and returns at once, so one call hits
    // at most one circle and does not touch the list after onCollide.
    for (BasicLink* entry = targets.firstChild; entry; entry = entry->next) {
        CollisionCircle* circle = hittable(entry);
        if (circle && (swept ? circle->sweptContainsPoint(position, margin) : circle->containsPoint(position, margin))) {
            onCollide(circle);
            return true;
        }
    }
    return false;
}

CollisionCircle* Bullet::server_firstAlong(VyrBase& targets, const V3& from, float angle, float length, float halfWidth,
                                           float& distance, float* entryAngle)
{
    CollisionCircle* best = nullptr;
    for (BasicLink* entry = targets.firstChild; entry; entry = entry->next) {
        CollisionCircle* circle = hittable(entry);
        float along = 0;
        float entered = 0;
        // distance is both limit and result: starting at 100, circles at 80, 120 and 50 bring it
        // to 80, then 50. Without a hit, it and entryAngle stay unchanged.
        if (circle && circle->hitsBeam(from, angle, length, halfWidth, false, &along, &entered) && along < distance) {
            best = circle;
            distance = along;
            if (entryAngle) {
                *entryAngle = entered;
            }
        }
    }
    return best;
}

bool Bullet::server_removeWhenOutOfView()
{
    const bool visible = isVisibleUnlessHidden(*this);
    if (!visible) {
        // Only marks the bullet for deletion, so the caller can still use it after a true result.
        bPendingDelete = true;
    }
    return !visible;
}

bool Bullet::showsHitEffects()
{
    ClientOnlyScope scope;
    return !scope.skip && graphicsDetail() >= 1 && SessionWorld::current();
}

// Uses the current world unchecked, so call it only once showsHitEffects has returned true.
void Bullet::addTopEffect(VyrBase* effect) { SessionWorld::current()->topEffectGroup->addChild(effect); }

float Bullet::awayFrom(const CollisionCircle* circle, const V3& at)
{
    // The angle points from the centre to the contact: centre (2, 3) and contact (2, 8) give
    // atan2(5, 0), about 1.57.
    return circle ? std::atan2(at.y - circle->centre.y, at.x - circle->centre.x) : 0.0f;
}

/*
 * Moves an invisible burning circle along a fixed path from the muzzle. The path's progress drives
 * everything: position, radius, damage and the end of the flame. Every machine moves the circle,
 * while the server alone deals damage at intervals and erases enemy bullets in each tick.
 */
#include "player/BulletFlamethrower.h"

#include <algorithm>
#include <cmath>

#include "base/CollisionCircle.h"
#include "base/DamageKind.h"
#include "base/DebugDrawing.h"
#include "base/EffectSupport.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "media/Skin.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "player/BulletFlamethrowerCalls.h"

VYR_REGISTER(BulletFlamethrower, Bullet);

BulletFlamethrower::BulletFlamethrower()
{
    damage = 1;
    damageKind = DamageKind::HEAT;
    capFlag = true;
}

void BulletFlamethrower::launch(PlayerInfo* owner, const V3& at, float angle)
{
    RPCBulletFlamethrowerLaunch(this, owner, at, angle).invoke();
}

void BulletFlamethrower::setDamage(int32_t value) { RPCBulletFlamethrowerSetDamage(this, value).invoke(); }

void BulletFlamethrower::local_setDamage(int32_t value) { damage = value; }

void BulletFlamethrower::local_launch(PlayerInfo* owner, const V3& at, float angle)
{
    setPlayerOwner(owner);
    setHeading(angle);
    // Value and start both begin at the muzzle. The heading is set before this because the target
    // is built from the direction.
    path.value = path.start = at;
    path.progress = 0;
    path.target = at + direction * kReach;
}

void BulletFlamethrower::tick(double time, double dt)
{
    path.tick(time, dt);
    // Progress can pass 1 in the last tick; the clamp holds radius and damage at their final
    // values.
    const float share = std::clamp(path.progress, 0.0f, 1.0f);
    position = path.value;
    onXformChanged();
    const float radius = radiusAt(share);
    showReach(radius);
    ServerOnlyScope scope;
    // server_burn and its helper use the current world without testing it, so this check has to
    // stay ahead of them.
    if (!scope.skip && SessionWorld::current()) {
        server_burn(dt, radius, share, VYR_SITE);
    }
}

void BulletFlamethrower::showReach(float radius)
{
    if (!isDebugDrawing()) {
        return;
    }
    Skin* circle = findFrame(u"debugCircle:0");
    setSkin(circle);
    // Scales the skin's width to the diameter: radius 50 on a skin 64 wide gives 100 / 64 =
    // 1.5625. The lower bound of 1 avoids dividing by zero.
    const float size = 2 * radius / std::max(circle->width, 1.0f);
    scale = V3(size, size, 1);
    onXformChanged();
}

void BulletFlamethrower::server_burn(double dt, float radius, float share, const CodeSite& tick)
{
    // This only marks the flame; the rest of the tick still burns and erases.
    if (path.progress >= 1.0f) {
        bPendingDelete = true;
    }
    hitTimer += dt;
    if (hitTimer >= hitInterval) {
        // Time beyond the interval is dropped: with interval 0.1 and ticks of 0.04, the pass comes
        // at 0.12 and counting restarts from 0.
        hitTimer = 0;
        const int32_t strength = damageAt(share);
        checkServerRole(tick);
        for (BasicLink* entry = SessionWorld::current()->enemyCircles.firstChild; entry; entry = entry->next) {
            CollisionCircle* circle = hittable(entry);
            if (circle && circle->containsPoint(position, radius)) {
                // Sent only when a circle is touched, and ahead of the collision, so the new
                // strength goes out before the hit.
                setDamage(withDebugFactor(strength));
                onCollide(circle);
            }
        }
    }
    server_eraseEnemyBullets(radius);
}

void BulletFlamethrower::server_eraseEnemyBullets(float radius)
{
    for (BasicLink* child = SessionWorld::current()->enemyBulletGroup->firstChild; child; child = child->next) {
        auto* bullet = static_cast<VyrBase*>(child);
        auto* shown = dynamic_cast<Renderable*>(bullet);
        // Measures to the bullet's centre, ignoring its size. Bullets are only marked, which
        // leaves the list intact during the walk.
        if (shown && (shown->position - position).length() < radius) {
            bullet->bPendingDelete = true;
        }
    }
}

void BulletFlamethrower::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    // The position is recomputed from the path in each tick, so the path is the only state added
    // here.
    path.netReplicate(packet);
}

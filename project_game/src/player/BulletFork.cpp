/*
 * Moves the bullet and tests it against the enemy circles in a single flyAndHit call; launch sends
 * the replicated call that ends in local_launch.
 */
#include "player/BulletFork.h"

#include "player/BulletForkCalls.h"
#include "base/DamageKind.h"
#include "base/SessionWorld.h"

VYR_REGISTER(BulletFork, Bullet);

BulletFork::BulletFork()
{
    damageKind = DamageKind::KINETIC;
    damage = 300;
    setFrame(u"bulletFork:0");
}

void BulletFork::launch(PlayerInfo* owner, const V3& at, float angle)
{
    RPCBulletForkLaunch(this, owner, at, angle).invoke();
}

void BulletFork::local_launch(PlayerInfo* owner, const V3& at, float angle) { launchAlong(owner, at, angle); }

void BulletFork::tick(double, double dt)
{
    // Scaled by dt: 512 units a second over 1/64 s is a step of 8.
    flyAndHit(&SessionScene::enemyCircles, speed * static_cast<float>(dt), kHitMargin, false, VYR_SITE);
}

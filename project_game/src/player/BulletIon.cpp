/*
 * Flies an accelerating bullet: it moves in every role, but only the server removes it or tests it
 * for hits.
 */
#include "player/BulletIon.h"

#include "core/Logger.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/SparkBurstEffect.h"
#include "net/ServerOnlyScope.h"
#include "player/BulletIonCalls.h"
#include "base/DamageKind.h"
#include "base/SessionWorld.h"

VYR_REGISTER(BulletIon, Bullet);

BulletIon::BulletIon()
{
    damageKind = DamageKind::HEAT;
    damage = 100;
    setFrame(u"bulletIon:0");
}

void BulletIon::launch(PlayerInfo* owner, const V3& at, float angle)
{
    RPCBulletIonLaunch(this, owner, at, angle).invoke();
}

void BulletIon::local_launch(PlayerInfo* owner, const V3& at, float angle) { launchAlong(owner, at, angle); }

void BulletIon::tick(double, double dt)
{
    const float step = static_cast<float>(dt);
    // Speed rises before the move, so the new speed covers the whole step: from 128 with dt 0.25
    // it becomes 224 and the bullet advances 56 units.
    speed += acceleration * step;
    advance(speed * step);
    ServerOnlyScope scope;
    // The view test comes last because it may remove the bullet, which must then not hit anything.
    if (scope.skip || !SessionWorld::current() || server_removeWhenOutOfView()) {
        return;
    }
    checkServerRole(VYR_SITE);
    server_hitFirst(SessionWorld::current()->enemyCircles, hitMargin, false);
}

void BulletIon::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    Bullet::local_onCollideAt(circle, at);
    showHitEffect([&] {
        return new SparkBurstEffect(3, at.x, at.y, at.z, 50, 100, 0, kTwoPi, 0, 0.4f, 2.0);
    });
}

void BulletIon::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    // Speed changes in flight, so a receiving peer needs the current value and not the starting
    // 128.
    wire::Raw::carry(packet, speed);
}

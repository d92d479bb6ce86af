/*
 * Flies the neutron bullet straight through flyAndHit and adds one particle to the base's hit
 * handling. Launching goes through the replicated call to local_launch.
 */
#include "player/BulletNeutron.h"

#include "core/MathConstants.h"
#include "base/EffectSupport.h"
#include "effects/VentParticleEmitter.h"
#include "player/BulletNeutronCalls.h"
#include "base/DamageKind.h"
#include "base/SessionWorld.h"

VYR_REGISTER(BulletNeutron, Bullet);

BulletNeutron::BulletNeutron()
{
    damageKind = DamageKind::PLASMA;
    damage = 175;
    setFrame(u"bulletNeutron:0");
}

void BulletNeutron::launch(PlayerInfo* owner, const V3& at, float angle)
{
    RPCBulletNeutronLaunch(this, owner, at, angle).invoke();
}

void BulletNeutron::local_launch(PlayerInfo* owner, const V3& at, float angle) { launchAlong(owner, at, angle); }

void BulletNeutron::tick(double, double dt)
{
    // Speed and margin are read from the fields on each tick, so the grades change them in their
    // constructors without a tick of their own.
    flyAndHit(&SessionScene::enemyCircles, speed * static_cast<float>(dt), hitMargin, false, VYR_SITE);
}

void BulletNeutron::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    Bullet::local_onCollideAt(circle, at);
    showHitEffect([&] {
        // A new random angle within a full turn is drawn for each hit.
        return new VentParticleEmitter(1, at.x, at.y, at.z, 50, 100, kTwoPi * randomFraction(), kTwoPi, 0xFF80FF00, 1.0);
    });
}

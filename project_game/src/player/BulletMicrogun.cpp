/*
 * Extends the fast bullet's hit with two separate effects, a flare and a spray of sparks, after
 * the base has handled the collision.
 */
#include "player/BulletMicrogun.h"

#include "core/MathConstants.h"
#include "base/EffectSupport.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/FlareEffect.h"
#include "base/CollisionCircle.h"
#include "base/DamageKind.h"

VYR_REGISTER(BulletMicrogun, BulletFast);

BulletMicrogun::BulletMicrogun()
{
    damageKind = DamageKind::KINETIC;
    damage = 300;
    setSprite(u"satelliteMicrogunBullet:0");
}

void BulletMicrogun::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    BulletFast::local_onCollideAt(circle, at);
    showHitEffect([&] { return new FlareEffect(at.x, at.y, at.z, 0xFFFFFF80, 1.0f, 8.0); });
    showHitEffect([&] {
        // The sparks' direction depends on both the circle and the hit point, so the circle is
        // needed here as well as in the base call.
        return new ExplosionPartEmitter(findFrame(u"sparkB:0"), 4, at.x, at.y, at.z, awayFrom(circle, at),
                                        kPi / 4, 10, 200, 0.5f, 1.0f, 8.0);
    });
}

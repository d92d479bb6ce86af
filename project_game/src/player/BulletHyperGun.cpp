/*
 * Supplies what the hyper-gun grades share, the plasma damage kind and the hit flare; damage and
 * sprite come from each grade's constructor.
 */
#include "player/BulletHyperGun.h"

#include "base/EffectSupport.h"
#include "effects/FlareEffect.h"
#include "base/DamageKind.h"

VYR_REGISTER(BulletHyperGun, BulletFast);

BulletHyperGun::BulletHyperGun() { damageKind = DamageKind::PLASMA; }

void BulletHyperGun::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    BulletFast::local_onCollideAt(circle, at);
    showHitEffect([&] { return new FlareEffect(findFrame(u"flareMy:2"), at.x, at.y, at.z, 0xFFFFFFFF, 1.0f, 8.0); });
}

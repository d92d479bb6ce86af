/*
 * Supplies the machine-gun grades' kinetic damage kind and hit flare, whose size is read from
 * flareSize at the hit, so a grade only sets the field.
 */
#include "player/BulletMachineGun.h"

#include "base/EffectSupport.h"
#include "effects/FlareEffect.h"
#include "base/DamageKind.h"

VYR_REGISTER(BulletMachineGun, BulletFast);

BulletMachineGun::BulletMachineGun() { damageKind = DamageKind::KINETIC; }

void BulletMachineGun::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    BulletFast::local_onCollideAt(circle, at);
    showHitEffect(
        [&] { return new FlareEffect(findFrame(u"flareMy:0"), at.x, at.y, at.z, 0xFFFFFF80, flareSize, 8.0); });
}

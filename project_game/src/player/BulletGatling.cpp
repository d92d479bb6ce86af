/*
 * Sets up the base gatling slug and adds a flare to the fast bullet's hit handling.
 */
#include "player/BulletGatling.h"

#include "effects/FlareEffect.h"
#include "base/DamageKind.h"

VYR_REGISTER(BulletGatling, BulletFast);

BulletGatling::BulletGatling()
{
    damageKind = DamageKind::HEAT;
    damage = 70;
    thickness = 0.5f;
    growFromMuzzle = 0;
    setSprite(u"bulletGatling:0");
}

void BulletGatling::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    BulletFast::local_onCollideAt(circle, at);
    // Passed as a factory, so the flare is built only if showHitEffect calls it.
    showHitEffect([&] { return new FlareEffect(at.x, at.y, at.z, 0xFFFFFFFF, 1.0f, 6.0); });
}

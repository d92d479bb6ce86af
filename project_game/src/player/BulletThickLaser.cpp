/*
 * Sets up the thick laser bolt and adds a flare to the base class's collision handling.
 */
#include "player/BulletThickLaser.h"

#include "base/EffectSupport.h"
#include "base/SessionWorld.h"
#include "effects/FlareEffect.h"
#include "net/ClientOnlyScope.h"

VYR_REGISTER(BulletThickLaser, BulletFast);

BulletThickLaser::BulletThickLaser()
{
    hitWidth = 32.0f;
    size = 3.0f;
    setSprite(u"thickLaserRed:0");
}

void BulletThickLaser::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    BulletFast::local_onCollideAt(circle, at);
    ClientOnlyScope scope;
    // The base collision has already run by now, so skipping the flare changes nothing but the
    // picture. With a `size` of 3 the flare gets 3 * 3 = 9.
    if (!scope.skip && SessionWorld::current()) {
        SessionWorld::current()->effectGroup->addChild(
            new FlareEffect(findFrame(u"flareMy:1"), at.x, at.y, at.z, 0xFFFFFFFF, size * 3.0f, 0.75));
    }
}

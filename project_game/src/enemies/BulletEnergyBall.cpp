#include "enemies/BulletEnergyBall.h"

#include "base/EffectSupport.h"
#include "base/SessionWorld.h"
#include "effects/SunGlow.h"
#include "media/Quad.h"

VYR_REGISTER(BulletEnergyBall, BulletBolt);

BulletEnergyBall::BulletEnergyBall()
{
    removeOnHit = false;
    // The ball's own frame only gives it its bounds; the glow is what shows.
    setFrame(u"sun:0");
    scale.x = 1.25f;
    scale.y = 1.25f;
    glow =
        new SunGlow(0, 0, 0, 1.0f, 0xFFFFFFFF, *static_cast<const Quad*>(findFrame(u"godcorona2:0")), 1.0f, 0xFFFFC000);
    addChild(glow);
}

void BulletEnergyBall::tick(double time, double dt)
{
    flyAndHit(&SessionScene::playerCircles, speed * static_cast<float>(dt), kBallMargin * scale.x, true);
    glow->setParentMatrix(xform);
    glow->tick(time * 16, dt * 16);
}

void BulletEnergyBall::render() { glow->render(); }

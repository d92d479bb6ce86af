/*
 * Flies a ball that survives its hits and shows it through a glow that it owns as a child. The
 * replicated launch stores speed, scale and colour; tick moves the ball, then brings the glow
 * along.
 */
#include "enemies/BulletEnergyBall.h"

#include "base/EffectSupport.h"
#include "base/SessionWorld.h"
#include "effects/SunGlow.h"
#include "enemies/BulletEnergyBallCalls.h"
#include "media/Quad.h"

VYR_REGISTER(BulletEnergyBall, Bullet);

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

void BulletEnergyBall::launch(const V3& at, float angle, float launchSpeed, float launchScale, uint32_t colour)
{
    RPCBulletEnergyBallLaunch(this, at, angle, launchSpeed, launchScale, colour).invoke();
}

void BulletEnergyBall::tick(double time, double dt)
{
    // The hit margin grows with the ball: an x scale of 2 gives 50 * 2 = 100 units.
    flyAndHit(&SessionScene::playerCircles, flight.speed * static_cast<float>(dt), kBallMargin * scale.x, true,
              VYR_SITE);
    // Set after the move, so the glow is not drawn one tick behind.
    glow->setParentMatrix(xform);
    glow->tick(time * 16, dt * 16);
}

void BulletEnergyBall::render() { glow->render(); }

void BulletEnergyBall::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    flight.carry(packet, color);
}

void BulletEnergyBall::netPostReplicate()
{
    Bullet::netPostReplicate();
    setScaleXY(flight.scale);
}

void BulletEnergyBall::local_launch(const V3& at, float angle, float launchSpeed, float launchScale, uint32_t colour)
{
    launchAlong(nullptr, at, angle);
    // The scale is only stored here; netPostReplicate applies it to the object.
    flight = {launchSpeed, launchScale};
    color = colour;
}

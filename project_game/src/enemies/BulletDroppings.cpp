/*
 * Launches, drops and animates a dropping. The call sent by launch runs local_launch, which sets
 * heading, speed and scale; tick then flies it against the ships' circles and, on clients, turns
 * the frames.
 */
#include "enemies/BulletDroppings.h"

#include "core/Packet.h"
#include "base/EffectSupport.h"
#include "enemies/BulletDroppingsCalls.h"
#include "net/ClientOnlyScope.h"
#include "base/SessionWorld.h"

VYR_REGISTER(BulletDroppings, Bullet);

BulletDroppings::BulletDroppings() : sheet(findSheet(u"bulletDroppings")), phase(randomFraction())
{
    setFrame(u"debugGroup:0");
}

void BulletDroppings::launch(const V3& at, float angle, float launchSpeed, float launchScale)
{
    RPCBulletDroppingsLaunch(this, at, angle, launchSpeed, launchScale).invoke();
}

void BulletDroppings::local_launch(const V3& at, float angle, float launchSpeed, float launchScale)
{
    launchAlong(nullptr, at, angle);
    speed = launchSpeed;
    setScaleXY(launchScale);
}

void BulletDroppings::tick(double, double dt)
{
    const float step = static_cast<float>(dt);
    flyAndHit(&SessionScene::playerCircles, speed * step, kHitMargin, true, VYR_SITE);
    ClientOnlyScope scope;
    if (!scope.skip && sheet) {
        // The bare step makes one cycle per second: a tick of 0.05 seconds moves the phase by
        // 0.05.
        animate(sheet, phase, step);
    }
}

void BulletDroppings::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    packet.doFloat16(speed);
}

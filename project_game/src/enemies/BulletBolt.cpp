/*
 * Launches, flies and animates a single-layer bolt. The call sent by launch runs local_launch,
 * which stores speed and scale in flight; tick then moves the bolt by that speed and tests the
 * ships' circles. Animation runs on clients only, and its phase is not replicated.
 */
#include "enemies/BulletBolt.h"

#include "core/Packet.h"
#include "base/EffectSupport.h"
#include "enemies/BulletBoltCalls.h"
#include "net/ClientOnlyScope.h"
#include "base/SessionWorld.h"

VYR_REGISTER(BulletBolt, Bullet);

BulletBolt::BulletBolt() : phase(randomFraction()) { setFrame(u"debugGroup:0"); }

void BulletBolt::setSheet(const std::u16string& name)
{
    sheet = findSheet(name);
    cyclesPerSecond = 4.0f;
}

void BulletBolt::launch(const V3& at, float angle, float launchSpeed, float launchScale, uint32_t colour)
{
    RPCBulletBoltLaunch(this, at, angle, launchSpeed, launchScale, colour).invoke();
}

void BulletBolt::local_launch(const V3& at, float angle, float launchSpeed, float launchScale, uint32_t colour)
{
    launchAlong(nullptr, at, angle);
    flight = {launchSpeed, launchScale};
    color = colour;
}

void BulletBolt::tick(double, double dt)
{
    const float step = static_cast<float>(dt);
    // The margin grows with the bolt: at scale 1.5 it is 12 units.
    flyAndHit(&SessionScene::playerCircles, flight.speed * step, kHitMargin * scale.x, true, VYR_SITE);
    ClientOnlyScope scope;
    if (!scope.skip && sheet) {
        animate(sheet, phase, cyclesPerSecond * step);
    }
}

void BulletBolt::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    flight.carry(packet, color);
}

void BulletBolt::netPostReplicate()
{
    // The scale arrives inside flight, so it is applied once the fields are in.
    Bullet::netPostReplicate();
    setScaleXY(flight.scale);
}

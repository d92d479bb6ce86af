/*
 * Simulates a thrown grenade on every peer, while the server alone decides its bounces and its
 * end. Launch draws a direction and speed from the role's random generator, and tick then
 * integrates gravity locally. When the server finds a bounce it sends the new position and
 * velocity, which overwrite each peer's own; when it finds a ship or a spent floor bounce it sends
 * the explosion, whose server part also deletes the grenade.
 */
#include "enemies/BulletGrenade.h"

#include <algorithm>
#include <cmath>

#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/BulletGrenadeCalls.h"
#include "enemies/EnemyLook.h"
#include "media/Sound.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"

VYR_REGISTER(BulletGrenade, Bullet);

namespace {
// At this speed and above a bounce sounds at its own pitch; slower bounces sound lower, down to half.
constexpr float kGrenadeFullPitchSpeed = 300;
}  // namespace

BulletGrenade::BulletGrenade()
{
    setFrame(u"specialForcesLimbs:3");
    // Between -2 pi and 2 pi radians per second, so up to one full turn each second either way. It
    // turns only the picture, since the hit test uses the position.
    spin = randomFraction() * 4 * kPi - kTwoPi;
    angle = randomFraction() * kTwoPi;
}

void BulletGrenade::launch(const V3& at) { RPCBulletGrenadeLaunch(this, at).invoke(); }

void BulletGrenade::local_launch(const V3& at)
{
    setPlayerOwner(nullptr);
    NetRandom& random = THEROLE->random;
    // Peers agree on the throw only if they draw in the same order, angle first and then speed. An
    // angle from 0 to pi never points down, and the speed lies between 100 and 300.
    const float a = random.getF(kPi);
    const float s = random.getF(200) + 100;
    position = at;
    onXformChanged();
    velocity = V3(std::cos(a) * s, std::sin(a) * s, 0);
}

void BulletGrenade::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    packet.doFloat16(velocity.x);
    packet.doFloat16(velocity.y);
    // Only x and y travel, so a successful read clears z; a failed one leaves it alone.
    if (!packet.bWriting && !packet.failed()) {
        velocity.z = 0;
    }
}

void BulletGrenade::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const auto step = static_cast<float>(dt);
    angle += spin * step;
    // Velocity changes before position: rising at 200 with a step of 0.1, the speed drops to 174.4
    // and the grenade climbs 17.44.
    velocity += acceleration * step;
    position += velocity * step;
    rotation = V3(0, 0, angle);
    onXformChanged();
    ServerOnlyScope scope;
    SessionWorld* world = SessionWorld::current();
    if (scope.skip || !world || bPendingDelete) {
        return;
    }
    server_bounce();
    // A weak floor bounce may just have exploded the grenade, and it must not explode a second
    // time on a ship.
    if (bPendingDelete) {
        return;
    }
    VYR_CHECK(THEROLE->isServer());
    for (BasicLink* entry = world->playerCircles.firstChild; entry; entry = entry->next) {
        CollisionCircle* circle = hittable(entry);
        if (circle && circle->sweptContainsPoint(position, kHitMargin)) {
            // Returning at the first ship keeps it to one explosion, however many circles are in
            // reach.
            explode(position);
            return;
        }
    }
}

void BulletGrenade::server_bounce()
{
    SessionWorld* world = SessionWorld::current();
    const WorldRect& view = world->visibleRect;
    bool bounced = false;
    // The velocity test flips only outward motion, so a grenade still outside the view on the next
    // tick is not turned back out. The top edge has no test, as gravity brings the grenade down
    // again.
    if ((position.x < view.left && velocity.x < 0) || (position.x > view.right && velocity.x > 0)) {
        velocity.x = -velocity.x;
        bounced = true;
    }
    if (position.y < world->getHudBandTop() && velocity.y < 0) {
        velocity.y = std::fabs(velocity.y);
        // Halves the sideways speed along with the upward one.
        velocity = velocity * 0.5f;
        bounced = true;
        // Falling at 90 leaves 45, below the limit of 50, and explodes; falling at 120 leaves 60
        // and bounces on.
        if (velocity.y < kLeastBounce) {
            explode(position);
        }
    }
    if (bounced && !bPendingDelete) {
        // Sent after the changes above, so the peers receive the velocity that leads away from the
        // wall or floor.
        bounce(position, velocity);
    }
}

void BulletGrenade::bounce(const V3& at, const V3& newVelocity)
{
    RPCBulletGrenadeBounce(this, at, newVelocity).invoke();
}

void BulletGrenade::local_bounce(const V3& at, const V3& newVelocity)
{
    position = at;
    onXformChanged();
    velocity = newVelocity;
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    // A speed of 150 gives q = 0.5 and offsets of -0.25; from 300 up q is 0, and near standstill
    // the offsets approach -0.5.
    const float q = std::clamp((kGrenadeFullPitchSpeed - speed) / kGrenadeFullPitchSpeed, 0.0f, 1.0f);
    const V3 where = position;
    whereShown([&] { playSoundAt(FIND_RESOURCE(Sound, u"grenadeBounce"), where, -0.5f * q, -0.5f * q); });
}

void BulletGrenade::explode(const V3& at) { RPCBulletGrenadeExplode(this, at).invoke(); }

void BulletGrenade::local_explode(const V3& at)
{
    {
        // The inner block ends the server scope before the effects below are made.
        ServerOnlyScope scope;
        SessionWorld* world = SessionWorld::current();
        if (!scope.skip && world) {
            VYR_CHECK(THEROLE->isServer());
            server_hitFirst(world->playerCircles, kBlastReach, true);
            // The grenade goes whether or not the blast found a ship.
            bPendingDelete = true;
        }
    }
    // Low detail leaves out these sparks but keeps the smoke, the explosion and the sound.
    if (graphicsDetail() >= 1) {
        showEffect(&SessionScene::effectGroup, [&] {
            return new ExplosionPartEmitter(findFrame(u"sparkB:1"), 10, at.x, at.y, at.z, 0, kTwoPi, 50, 300, 0.5f,
                                            1.0f, 4.0);
        });
    }
    showEffect(&SessionScene::effectGroup, [&] {
        return ExplosionEmitter::createSmokeAndExplosion(10, at.x, at.y, at.z, 10, 100, 0, kTwoPi, 1.0f, 2.0f,
                                                         0x80804000, 0xFFFFC000, 0x80FFFF00, nullptr, nullptr, nullptr,
                                                         0.75, 1.5);
    });
    playNamedSoundAt(u"explosionMedium", at, 0, 0);
}

/*
 * Flies a thrown bird and gives it its look. Launch sets position, heading and speed and plays a
 * cry on the clients; tick goes through fly, which moves and hits first and then, on the clients
 * only, spins the sprite and sheds feathers. Derived birds reuse fly and change the look through
 * setBird.
 */
#include "enemies/BulletLaunchChick.h"

#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "base/EffectSupport.h"
#include "effects/FeatherParticle.h"
#include "enemies/BulletLaunchChickCalls.h"
#include "media/SoundGroup.h"
#include "net/ClientOnlyScope.h"
#include "base/GameSounds.h"
#include "base/SessionWorld.h"

VYR_REGISTER(BulletLaunchChick, Bullet);

BulletLaunchChick::BulletLaunchChick()
{
    const float turns = 1 + randomFraction();
    // A fraction of 0.5 gives 1.5 turns, about 9.42 radians per second, with a random sign.
    spin = kTwoPi * turns * randomSign();
    // A derived bird's constructor runs after this one, so its own setBird call replaces these
    // values.
    setBird(u"chick:0", u"chickDies", 8, 6);
}

void BulletLaunchChick::setBird(const std::u16string& frame, const std::u16string& cries, uint32_t odds, int32_t kind)
{
    setFrame(frame);
    cryGroup = cries;
    // Must not be 0, because shedFeathers takes a remainder by it.
    featherOdds = odds;
    featherKind = kind;
}

void BulletLaunchChick::launch(const V3& at, float angle, float launchSpeed)
{
    RPCBulletLaunchChickLaunch(this, at, angle, launchSpeed).invoke();
}

void BulletLaunchChick::local_launch(const V3& at, float angle, float launchSpeed)
{
    setPlayerOwner(nullptr);
    position = at;
    setHeading(angle);
    onXformChanged();
    speed = launchSpeed;
    ClientOnlyScope scope;
    if (!scope.skip) {
        playSoundAt(FIND_RESOURCE(SoundGroup, cryGroup)->pick(), position, 0.0f, 0.2f);
    }
}

void BulletLaunchChick::tick(double, double dt) { fly(dt, VYR_SITE); }

void BulletLaunchChick::fly(double dt, const CodeSite& tick)
{
    flyAndHit(&SessionScene::playerCircles, speed * static_cast<float>(dt), kHitMargin, true, tick);
    ClientOnlyScope scope;
    if (scope.skip) {
        return;
    }
    rotation.z += spin * static_cast<float>(dt);
    onXformChanged();
    if (graphicsDetail() >= 1) {
        shedFeathers(dt);
    }
}

void BulletLaunchChick::shedFeathers(double dt)
{
    featherTimer += dt;
    SessionWorld* world = SessionWorld::current();
    if (featherTimer < featherInterval || !world) {
        return;
    }
    // The surplus time is dropped, so a long tick still makes just one roll.
    featherTimer = 0;
    // With odds of 8 and at most 20 rolls a second, feathers come off about 2.5 times a second.
    if (localRandom() % featherOdds != 0) {
        return;
    }
    for (uint32_t n = localRandom() % 3 + 1; n > 0; --n) {
        const float direction = kTwoPi * randomFraction();
        world->particleGroup->addChild(
            new FeatherParticle(featherKind, position.x, position.y, position.z, direction, 25 + 25 * randomFraction()));
    }
}

void BulletLaunchChick::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    // The spin is left out, as it changes only the picture.
    packet.doFloat16(speed);
}

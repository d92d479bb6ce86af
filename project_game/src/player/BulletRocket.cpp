/*
 * Flies a blast bullet that drags an exhaust trail and ends in a large area blast. The base's fly
 * moves it, while clientTick keeps the exhaust at the tail. The impact clears the enemy bullets,
 * starts the server's blast and then shows the client's effects.
 */
#include "player/BulletRocket.h"

#include "base/DamageKind.h"
#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "effects/BurstEffect.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "player/BulletBlastCalls.h"

VYR_REGISTER(BulletRocket, BulletBlast);
GAME_OWN_CALL(RPCBulletRocketLaunch, BulletRocket, BulletBlastLaunch);
VYR_REGISTER_HASHED(RPCBulletRocketLaunch, RPC);

BulletRocket::BulletRocket()
{
    damage = 5000;
    damageKind = DamageKind::HEAT;
    setSheet(u"satelliteRocket");
    exhaust.width = 16.0f;
    exhaust.speed = 256.0f;
    exhaust.colour = 0xFFFF4000;
}

void BulletRocket::tick(double time, double dt) { fly(time, dt, VYR_SITE); }

void BulletRocket::clientTick(double time, double dt)
{
    animate(sheet, phase, 4 * static_cast<float>(dt));
    // The nozzle lies 20 units behind the centre: at (100, 50) with heading 0 it is (80, 50), and
    // the exhaust points the opposite way to the flight.
    const V3 nozzle = position + V3(-20, 0, 0).rotateZ(heading);
    exhaust.x = nozzle.x;
    exhaust.y = nozzle.y;
    exhaust.direction = heading + kPi;
    exhaust.tick(time, dt);
}

void BulletRocket::render()
{
    // Drawn first so that the rocket lies over its own exhaust.
    exhaust.render();
    BulletBlast::render();
}

void BulletRocket::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    BulletBlast::local_onCollideAt(circle, at);
    if (SessionWorld* world = SessionWorld::current()) {
        // Outside both role scopes, so each peer that runs the hit clears its own group.
        world->enemyBulletGroup->local_deleteChildren();
    }
    server_blast(1000.0f, 1000, 100, DamageKind::HEAT, 0.5, VYR_SITE);
    ClientOnlyScope scope;
    if (!scope.skip && SessionWorld::current()) {
        showImpact();
    }
}

void BulletRocket::showImpact()
{
    // Not checked for null here; the caller has to make sure a world exists.
    SessionWorld* world = SessionWorld::current();
    struct Ring {
        uint32_t colour;
        double rate;
    };
    // The yellow ring shares the blast's 1000 units and rate of 0.5; the orange and red ones run
    // slower and trail behind it.
    for (const Ring& ring : {Ring{0xFFFFFF00, 0.5}, Ring{0xFFFF8000, 0.375}, Ring{0xFFFF0000, 0.25}}) {
        world->effectGroup->addChild(new BurstEffect(static_cast<const Quad*>(findFrame(u"ringC:0")), 6, position.x,
                                                     position.y, position.z, ring.colour, 1000.0f, 0.5, ring.rate));
    }
    world->setBackgroundTransition(0.1f, 1.5f);
    playSoundAt(FIND_RESOURCE(Sound, u"explosionMissile"), position, 0, 0.25f);
}

void BulletRocket::launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed)
{
    RPCBulletRocketLaunch(this, owner, at, angle, launchSpeed).invoke();
}

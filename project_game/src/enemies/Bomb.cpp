/*
 * Runs a bomb from launch to blast. construct() sends the call that sets its blast radius, health
 * and hit circle; after that, tick() follows the navigator and throws sparks from the fuse where
 * the bomb is shown. On death the ring and the sound are only for show: the damage comes from a
 * Shockwave that the server alone creates, with the same radius as the ring.
 */
#include "enemies/Bomb.h"

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/BurstEffect.h"
#include "effects/GlintEmitter.h"
#include "effects/Shockwave.h"
#include "effects/ShowEffect.h"
#include "enemies/BombCalls.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(Bomb, Enemy);
GAME_REGISTER_OWN_CALL(RPCBombOnDeath, Bomb, RPCEnemyOnDeath);

namespace {
constexpr int32_t kBombPoints = 10;
constexpr int32_t kBombHealth = 10;
constexpr float kBombRadius = 20;
// The blast: damage falling from the first value to the second as it grows over a second, of the bomb kind.
constexpr int32_t kBombBlastDamageFrom = 2000;
constexpr int32_t kBombBlastDamageTo = 200;
constexpr int32_t kBombBlastKind = 32;
const V3 kBombFusePoint(20, 5, 0);
}  // namespace

Bomb::Bomb()
{
    setSkin(findFrame(u"bomb:0"));
    points = kBombPoints;
}

void Bomb::construct(float newBlastRadius) { RPCBombConstruct(this, newBlastRadius).invoke(); }

void Bomb::local_constructBomb(float newBlastRadius)
{
    Enemy::local_construct();
    blastRadius = newBlastRadius;
    setHealth(kBombHealth, -1);
    // Each peer tilts its bomb its own way: the tilt is only a look.
    rotation.z = randomFraction() * kHalfPi - kHalfPi / 2;
    addCollisionCircle(V3(), kBombRadius);
}

void Bomb::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // Follows the base state in both writing and reading, so a peer that receives the bomb this
    // way also draws its ring at the right size.
    packet.doFloat16(blastRadius);
}

void Bomb::tick(double time, double dt)
{
    moveByNavigator(time, dt, false);
    whereShown([&] {
        sparkTimer += dt;
        // At most one spark a tick, and the time left over is dropped. With ticks of 0.02 s the
        // timer reaches 0.06 on the third, so sparks come every 0.06 s, not every 0.05.
        if (sparkTimer >= sparkInterval) {
            sparkTimer = 0;
            // The fuse point is given in the bomb's own frame, so the sparks follow its tilt.
            const V3 fuse = local2world(kBombFusePoint);
            showEffect(&SessionScene::effectGroup,
                       [&] { return new GlintEmitter(1, fuse.x, fuse.y, fuse.z, 5, 20, 0, kTwoPi, 0xFFFFFFFF, 2.0); });
        }
    });
    Enemy::tick(time, dt);
}

void Bomb::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_explode(attacker);
        }
    }
    const V3 at = position;
    const float radius = blastRadius;
    // Does not depend on the attacker, so the ring appears even when server_explode() makes no
    // blast.
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new BurstEffect(static_cast<const Quad*>(findFrame(u"ringC:0")), 6, at.x, at.y, at.z, 0xFFFF8000, radius,
                               0.5, 1.0);
    });
    playNamedSoundAt(u"explosionMissile", at, 0, 0.25f);
}

void Bomb::server_explode(GameObject* attacker)
{
    SessionWorld* world = SessionWorld::current();
    // The blast needs a player to belong to; without an attacker owned by one, the bomb dies
    // without doing damage.
    if (!attacker || !attacker->playerOwner.get() || !world) {
        return;
    }
    PlayerInfo* owner = attacker->getPlayerOwner();
    const V3 at = position;
    const float radius = blastRadius;
    createRegistered<Shockwave>(world->playerBulletGroup, [&](Shockwave& blast) {
        blast.create(owner, at, radius, kBombBlastDamageFrom, kBombBlastDamageTo, kBombBlastKind, 1.0);
    });
}

/*
 * Runs a drifting ice block that follows its navigator's position but not its heading. Health,
 * points and drop chances are constants, so unlike the chick it needs no step after replication.
 * The start angle comes from the role's generator in local_construct, while the spin that tick
 * adds is drawn in the constructor and applied only inside the client scope.
 */
#include "enemies/ChickFrozen.h"

#include "base/EffectSupport.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedCall.h"
#include "core/MathConstants.h"
#include "effects/ShowEffect.h"
#include "effects/SparkBurstEffect.h"
#include "enemies/EnemyLook.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(ChickFrozen, Enemy);
GAME_REGISTER_OWN_CALL(RPCChickFrozenOnDeath, ChickFrozen, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCChickFrozenConstruct, ChickFrozen, RPCEnemyConstruct);

namespace {
constexpr int32_t kChickFrozenHealth = 1000;
constexpr float kChickFrozenCircleRadius = 20;
constexpr float kChickFrozenBonusChance = 0.025f;
}

ChickFrozen::ChickFrozen()
{
    points = 1;
    countsForStatistics = false;
    keyEligible = true;
    keyGlowSize = 150.0f;
    dropChance[CARRIED_POWERUP] = kChickFrozenBonusChance;
    dropCount[CARRIED_POWERUP] = 1;
    dropChance[CARRIED_GIFT] = kChickFrozenBonusChance;
    dropCount[CARRIED_GIFT] = 1;
    setSkin(findFrame(u"chickFrozen:0"));
    // The rate lies between pi/8 and pi/4, so a full turn takes 8 to 16 seconds; the sign then
    // picks the direction.
    spinRate = kPi / 8 + randomFraction() * kPi / 8;
    spinRate *= randomSign();
}

void ChickFrozen::local_construct()
{
    Enemy::local_construct();
    const RegistrationLabel label(VYR_SITE);
    setHealth(kChickFrozenHealth, -1);
    rotation.z = THEROLE->random.getF(kTwoPi);
    onXformChanged();
    // The circle is centred on the block, so it covers the same area whatever angle a peer has
    // spun to.
    addCollisionCircle(V3(), kChickFrozenCircleRadius);
}

void ChickFrozen::tick(double time, double dt)
{
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->position;
    }
    onXformChanged();
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            rotation.z += spinRate * static_cast<float>(dt);
            // The transform was already updated for the new position; the turn needs a second
            // update to show in this tick.
            onXformChanged();
        }
    }
    Enemy::tick(time, dt);
}

void ChickFrozen::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const V3 at = position;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new SparkBurstEffect(8, at.x, at.y, at.z, 100, 200, 0, kTwoPi, 0xFF80FFFF, 0.5f, 2.0);
    });
    playNamedSoundAt(u"glassShatterLight", at, -0.25f, -0.25f);
}

/*
 * Scripts the first encounter as a chain of numbered states, each starting its attack and
 * requesting a successor. States the shared handler does not claim run here from 4 to 10, and 10
 * leads back to 7, so the fight loops over 7 to 10. State 7 requests no successor itself: the tick
 * fires during it and moves on once the ship is idle.
 */
#include "enemies/BossHenterpriseA.h"

#include "base/GameObjectCalls.h"
#include "base/ReplicatedCall.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(BossHenterpriseA, BossHenterprise);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseAOnDeath, BossHenterpriseA, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseAOnStateChange, BossHenterpriseA, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseAConstruct, BossHenterpriseA, RPCEnemyConstruct);

namespace {
constexpr int32_t kAHealth = 60000;
constexpr int32_t kAPoints = 25000;
constexpr int32_t kTaperPairs = 4;
}  // namespace

BossHenterpriseA::BossHenterpriseA() { points = kAPoints; }

void BossHenterpriseA::local_construct()
{
    BossHenterprise::local_construct();
    face(0, 1);
    enterStage(kAHealth);
}

void BossHenterpriseA::tick(double time, double dt)
{
    BossHenterprise::tick(time, dt);
    ServerOnlyScope scope;
    // The base tick above runs even where the scope skips; only the scripting of state 7 is held
    // back.
    if (scope.skip || state != 7) {
        return;
    }
    timedShot(time, 0.25, ATTACK_EGG_PAIR);
    if (isIdle()) {
        local_gotoState(8, 0);
    }
}

void BossHenterpriseA::local_onStateChange()
{
    if (runSharedState()) {
        return;
    }
    switch (state) {
    case 4:
        cannonCounter = 0;
        aimOffsets.fill(0);
        attackNow(ATTACK_STAGGERED_WARNING);
        local_gotoState(5, 1.0);
        break;
    case 5:
        // Counted before the shot, because a taper pair leaves the cannons before the counter's.
        // Starting from 0, the values 1, 2 and 3 repeat this state and 4 goes on to state 6, which
        // makes four pairs.
        ++cannonCounter;
        if (cannonCounter < kTaperPairs) {
            repeatState(5, 0.25);
        } else {
            local_gotoState(6, 1.0);
        }
        attackNow(ATTACK_TAPER_PAIR);
        break;
    case 6:
        withdrawWithStorm(7);
        break;
    case 7:
        cannonCounter = 0;
        appendDrift(200, 0.8f);
        break;
    case 8:
        cannonCounter = 0;
        local_gotoState(9, 1.0);
        break;
    case 9:
        swarmStep(9, 10, 3.0);
        appendShake(3.0f, 4.0f);
        attackNow(ATTACK_CHICK_SWARM);
        break;
    case 10:
        attackNow(ATTACK_FEATHER_STORM);
        local_gotoState(7, 5.0);
        break;
    default:
        break;
    }
}

void BossHenterpriseA::local_onDeath(GameObject* attacker)
{
    BossHenterprise::local_onDeath(attacker);
    dropVictoryRewards();
    leaveWreck(false);
}

/*
 * Runs the second encounter on the state script shared by the later meetings, supplying its own
 * drift values, swarm attack and a timed bolt fan as the drift's shot. The damage stage picks the
 * edge from a table, both at construction and after the move. A stage change drops rewards first,
 * then requests the move if one is due, and finishes the reaction last.
 */
#include "enemies/BossHenterpriseB.h"

#include "base/GameObjectCalls.h"
#include "base/ReplicatedCall.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(BossHenterpriseB, BossHenterprise);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseBOnDeath, BossHenterpriseB, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseBOnStateChange, BossHenterpriseB, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseBConstruct, BossHenterpriseB, RPCEnemyConstruct);

namespace {
constexpr int32_t kBHealth = 180000;
constexpr int32_t kBPoints = 180000;
constexpr int32_t kBStages = 4;
// The stage at which the ship moves to the other edge.
constexpr int32_t kBMovingStage = 2;
constexpr int32_t kBEdges[5][2] = {{-1, 0}, {-1, 0}, {1, 0}, {1, 0}, {1, 0}};
}  // namespace

BossHenterpriseB::BossHenterpriseB()
{
    classprop_numDamageStages = kBStages;
    points = kBPoints;
}

void BossHenterpriseB::updateFaceSigns() { faceByStage(kBEdges); }

void BossHenterpriseB::local_construct()
{
    BossHenterprise::local_construct();
    updateFaceSigns();
    enterStage(kBHealth);
}

void BossHenterpriseB::tick(double time, double dt)
{
    BossHenterprise::tick(time, dt);
    ServerOnlyScope scope;
    if (!scope.skip) {
        tickLaterMeeting([&] { timedShot(time, 1.5, ATTACK_BOLT_FAN); });
    }
}

void BossHenterpriseB::local_onStateChange() { runLaterMeetingState({40, 0.8f, ATTACK_CHICK_SWARM}); }

void BossHenterpriseB::onDamageStageChanged()
{
    dropStageRewards();
    // Stage 2 is the first whose row in kBEdges differs from the row before, {1, 0} after {-1, 0}.
    // The other stage changes keep the edge, so they request no move; a changed table needs a
    // matching kBMovingStage.
    if (damageStage == kBMovingStage) {
        local_gotoState(9, 0.001);
    }
    finishStageReaction();
}

void BossHenterpriseB::local_onDeath(GameObject* attacker)
{
    BossHenterprise::local_onDeath(attacker);
    dropVictoryRewards();
    leaveWreck(false);
}

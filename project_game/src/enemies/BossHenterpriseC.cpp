/*
 * Runs the final encounter on the shared later-meeting script, taking over only the states where
 * it differs. State 6 flips attackMode, which the tick then reads to choose the shot fired while
 * drifting. Each damage stage sends the ship to another edge, and the last one swaps the drifting
 * cycle for a loop of full warnings and volleys between states 12 and 13.
 */
#include "enemies/BossHenterpriseC.h"

#include "base/GameObjectCalls.h"
#include "base/ReplicatedCall.h"
#include "core/MathConstants.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(BossHenterpriseC, BossHenterprise);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseCOnDeath, BossHenterpriseC, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseCOnStateChange, BossHenterpriseC, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCBossHenterpriseCConstruct, BossHenterpriseC, RPCEnemyConstruct);

namespace {
constexpr int32_t kCHealth = 1000000;
constexpr int32_t kCPoints = 1000000;
constexpr int32_t kCStages = 5;
constexpr int32_t kCLastStage = kCStages - 1;
// Read by damage stage as x and y signs: top, left, bottom, right, then top again. Neighbouring
// rows always differ, which is why every stage change requests a move.
constexpr int32_t kCEdges[5][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
// The random aim offsets of the last stage stay within ±0.4π of the firing direction.
constexpr float kCAimSpread = 0.4f * kPi;
}  // namespace

const BossHenterpriseC::LaterMeeting BossHenterpriseC::kScript = {200, 1.0f, ATTACK_CHICKEN_SWARM};

BossHenterpriseC::BossHenterpriseC()
{
    classprop_numDamageStages = kCStages;
    points = kCPoints;
}

void BossHenterpriseC::updateFaceSigns() { faceByStage(kCEdges); }

void BossHenterpriseC::local_construct()
{
    BossHenterprise::local_construct();
    updateFaceSigns();
    enterStage(kCHealth);
}

void BossHenterpriseC::tick(double time, double dt)
{
    BossHenterprise::tick(time, dt);
    ServerOnlyScope scope;
    if (!scope.skip) {
        tickLaterMeeting([&] { driftShot(time); });
    }
}

void BossHenterpriseC::driftShot(double time)
{
    if (attackMode == 0) {
        timedShot(time, 3.0, ATTACK_ENERGY_BALL);
    } else if (damageStage == 1 || damageStage == 3) {
        // Stages 1 and 3 are those at the left and right edges; at the top and bottom the ship
        // drops egg pairs instead.
        timedShot(time, 1.5, ATTACK_BOLT_FAN);
    } else {
        timedShot(time, 0.25, ATTACK_EGG_PAIR);
    }
}

void BossHenterpriseC::local_onStateChange()
{
    // A copy made without its construct call (sent by a faulty or hostile peer) has no navigator to script.
    if (!navigator) {
        return;
    }
    switch (state) {
    case 3:
        attackNow(ATTACK_LIGHTNING);
        local_gotoState(damageStage == kCLastStage ? 12 : 4, 4.0);
        break;
    case 6:
        // Flipped before the shared script runs, so successive passes through this state alternate
        // between energy balls and the stage's own shot.
        attackMode = attackMode == 0 ? 1 : 0;
        runLaterMeetingState(kScript);
        break;
    case 12:
        cannonCounter = 0;
        for (float& offset : aimOffsets) {
            // Maps a draw from 0 to 2 onto -1 to 1 before scaling: a draw of 1.5 gives 0.5, an
            // offset of 0.2π. The offsets are drawn here and left alone in state 13, so the volley
            // follows the lines the warning showed.
            offset = (THEROLE->random.getF(2.0f) - 1.0f) * kCAimSpread;
        }
        attackNow(ATTACK_FULL_WARNING);
        local_gotoState(13, 2.0);
        break;
    case 13:
        attackNow(ATTACK_TAPER_VOLLEY);
        local_gotoState(12, 1.0);
        break;
    default:
        runLaterMeetingState(kScript);
        break;
    }
}

void BossHenterpriseC::onDamageStageChanged()
{
    dropStageRewards();
    local_gotoState(9, 0.001);
    finishStageReaction();
}

void BossHenterpriseC::local_onDeath(GameObject* attacker)
{
    BossHenterprise::local_onDeath(attacker);
    leaveWreck(true);
}

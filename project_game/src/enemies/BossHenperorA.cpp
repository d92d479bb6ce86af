/*
 * Scripts the fight as a chain of states that schedule one another. Construction puts the hen
 * below the view and sets a timer for the rise; the server ends the rise once the navigator has no
 * move left. After that field, warnings, beams and spin repeat with delays of 6, 2, 2 and 4 s, a
 * round of 14 s. Attacks are ordered by the server through attackNow and carried out in
 * local_attack, while the spin runs straight from the state change.
 */
#include "enemies/BossHenperorA.h"

#include "base/GameObjectCalls.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/EnergyPullEffect.h"
#include "effects/ShowEffect.h"
#include "enemies/BulletForceFieldBeam4.h"
#include "enemies/BulletTaperChainedBeam3.h"
#include "enemies/EnemyLook.h"
#include "enemies/ScriptState.h"
#include "enemies/WarningBeams.h"
#include "language/TextIds.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/NavDelay.h"
#include "objects/NavGotoBezier.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossHenperorA, BossHenperor);
GAME_REGISTER_OWN_CALL(RPCBossHenperorAAttack, BossHenperorA, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCBossHenperorAOnStateChange, BossHenperorA, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCBossHenperorAConstruct, BossHenperorA, RPCEnemyConstruct);

namespace {

enum HenperorState : int32_t { RISE = 1, FORCE_FIELD = 2, WARNINGS = 3, BEAMS = 4, SPIN = 5 };
constexpr double kHenperorFirstState = 4.0;
// The drawn number is added to the first taunt's text id, so the ids of the taunts must follow one
// another.
constexpr uint32_t kTaunts = 3;
constexpr float kHenperorRiseSpeed = 100;
constexpr float kHenperorRiseTangent = 200;
constexpr double kHenperorPause = 1.0;
constexpr uint32_t kHenperorWarningColour = 0xFFFF0000;
constexpr double kHenperorWarningLife = 2.0;
constexpr uint32_t kHenperorPullInner = 0xC0FF0000;
constexpr uint32_t kHenperorPullOuter = 0xC0FF4000;
// The force field opens to 310, lives 5 s and eases over its first and last quarter.
constexpr float kHenperorFieldRadius = 310;
// 1 / 0.2 gives 5 s of life, with 0.25 × 5 = 1.25 s of easing at either end. The state waits 6 s,
// so the field has been gone for a second when the warnings come.
constexpr double kHenperorFieldRate = 0.2;
constexpr double kHenperorFieldFade = 0.25;
// Each chained beam opens to π/16 and sweeps onto the next one's heading in 2 s.
constexpr float kHenperorBeamSpread = kPi / 16;
constexpr double kHenperorBeamRate = 0.5;
constexpr double kHenperorBeamFade = 0.25;

float visibleHeight()
{
    const WorldRect r = SessionWorld::current()->getVisibleRect();
    return r.top - r.bottom;
}

}  // namespace

void BossHenperorA::local_construct()
{
    BossHenperor::local_construct();
    // With the view centred on the origin and a height of 800, the bottom edge is at -400 and the
    // hen waits unseen at -800.
    navigator->jumpTo(V3(0, -visibleHeight(), 0), 0, nullptr);
    local_gotoState(RISE, kHenperorFirstState);
}

void BossHenperorA::netReplicate(Packet& packet)
{
    BossHenperor::netReplicate(packet);
    carryScriptState(packet, *this);
    packet.doPackedInt(reserved);
    ReplicatedArguments::carryHalf(packet, beamSpin);
}

void BossHenperorA::tick(double time, double dt)
{
    BossHenperor::tick(time, dt);
    ServerOnlyScope scope;
    // The length of the rise depends on the height of the view, so its end is read from the
    // navigator instead of a timer. Testing for RISE keeps the idle navigator of the first 4 s
    // from counting as a finished rise.
    if (!scope.skip && state == RISE && navigator && hasNoMoveLeft(navigator)) {
        local_gotoState(FORCE_FIELD, 0);
    }
}

void BossHenperorA::local_onStateChange()
{
    // A copy made without its construct call (sent by a faulty or hostile peer) has no navigator to script.
    if (!navigator) {
        return;
    }
    switch (state) {
    case RISE: {
        const float h = visibleHeight();
        navigator->appendCommand(createRegistered<NavGotoBezier>(nullptr, [&](NavGotoBezier& rise) {
            rise.setSpeed(kHenperorRiseSpeed, false);
            rise.setCurveEasing(InterpolationCurve::SineInOut);
            rise.addPoint(V3(0, -h, 0), V3(0, kHenperorRiseTangent, 0));
            rise.addPoint(V3(), V3(0, kHenperorRiseTangent, 0));
        }));
        // The delay counts as a move, so tick waits for this second of rest too.
        navigator->appendCommand(
            createRegistered<NavDelay>(nullptr, [](NavDelay& pause) { pause.setParameters(kHenperorPause); }));
        break;
    }
    case FORCE_FIELD:
        attackNow(ATTACK_FORCE_FIELD);
        local_gotoState(WARNINGS, 6.0);
        break;
    case WARNINGS:
        // Drawn once a round, before the warnings are ordered. The beams reuse it 2 s later, just
        // as the warnings run out, and so start on the warned headings; a fresh draw in BEAMS
        // would break that match.
        beamSpin = THEROLE->random.getF(kHalfPi);
        attackNow(ATTACK_BEAM_WARNINGS);
        local_gotoState(BEAMS, 2.0);
        break;
    case BEAMS:
        attackNow(ATTACK_CHAINED_BEAMS);
        local_gotoState(SPIN, 2.0);
        break;
    case SPIN:
        spinTheWorld();
        local_gotoState(FORCE_FIELD, 4.0);
        break;
    default: break;
    }
}

void BossHenperorA::attackNow(int32_t kind)
{
    // The state script runs on clients as well; without this guard each peer would order the
    // attack for itself.
    ServerOnlyScope scope;
    if (!scope.skip) {
        attack(position, kind);
    }
}

// The beams lie 72 degrees apart. The spin reaches up to 90 degrees, more than one gap, so the
// star has no fixed blind spots: a spin of 10 degrees gives headings of 10, 82, 154, 226 and 298.
float BossHenperorA::beamAngle(int32_t i) const { return kTwoPi * float(i) / float(kBeams) + beamSpin; }

void BossHenperorA::local_attack(const V3& from, int32_t parameter)
{
    switch (parameter) {
    case ATTACK_FORCE_FIELD:
        forceField(from);
        break;
    case ATTACK_BEAM_WARNINGS:
        beamWarnings(from);
        break;
    case ATTACK_CHAINED_BEAMS:
        chainedBeams(from);
        break;
    default:
        break;
    }
}

void BossHenperorA::forceField(const V3& from)
{
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletForceFieldBeam4,
                  [&](BulletForceFieldBeam4& field) {
                      field.launch(this, from, kHenperorFieldRadius, kHenperorFieldRate, kHenperorFieldFade);
                  });
}

void BossHenperorA::chainedBeams(const V3& from)
{
    for (int32_t i = 0; i < kBeams; ++i) {
        addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletTaperChainedBeam3,
                      [&](BulletTaperChainedBeam3& beam) {
                          // The end heading is the start plus one gap, not the angle of a wrapped
                          // index: beam 4 sweeps from 288 to 360 degrees, plus the spin, instead
                          // of turning back to 0.
                          beam.launchChained(this, from, beamAngle(i), beamAngle(i) + kTwoPi / float(kBeams),
                                             kHenperorBeamSpread, kHenperorBeamRate, kHenperorBeamFade);
                      });
    }
}

void BossHenperorA::beamWarnings(const V3& from)
{
    for (int32_t i = 0; i < kBeams; ++i) {
        showWarningBeam(this, from, beamAngle(i), kHenperorWarningColour, kHenperorWarningLife, 0,
                        WarningSpan::SCREEN_WIDTH);
    }
}

void BossHenperorA::spinTheWorld()
{
    SessionWorld* world = SessionWorld::current();
    // One of its three taunts, drawn before the spin's direction.
    world->showSpeechBubble(TXT_BUBBLEHENPEROR1 + int32_t(THEROLE->random.getI(kTaunts)), u"", 0.0);
    world->setStarfieldDirection(THEROLE->random.getF(kTwoPi), 0.25f);
    const V3 at = position;
    showEffect(&SessionScene::particleGroup, [&] {
        return new EnergyPullEffect(at.x, at.y, at.z, 2.0f, kHenperorPullInner, kHenperorPullOuter, 6.0, 1.0, 4.0);
    });
    playNamedSoundAt(u"chargeWarning1", at, -0.75f, -0.75f);
}

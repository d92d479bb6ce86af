/*
 * Runs the boss's fight as a one-way chain of states: SWEEPS, DESCEND, WARN, RING and then WANDER,
 * which has no successor. On the server, tick first lets droppings fall during SWEEPS and WANDER,
 * then moves on from a flying state once the navigator has no move left. WARN and RING instead
 * queue the next state with a delay as they are entered. Droppings, warning and ring all go
 * through local_attack, which makes the bullets, effects and sounds.
 */
#include "enemies/BossSpecialNeedsA.h"

#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "enemies/BulletDroppings.h"
#include "enemies/EnemyLook.h"
#include "enemies/ScriptState.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/NavDelay.h"
#include "objects/NavGotoBezier.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossSpecialNeedsA, BossSpecialNeeds);
GAME_REGISTER_OWN_CALL(RPCBossSpecialNeedsAAttack, BossSpecialNeedsA, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCBossSpecialNeedsAOnStateChange, BossSpecialNeedsA, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCBossSpecialNeedsAConstruct, BossSpecialNeedsA, RPCEnemyConstruct);

namespace {

constexpr int32_t kNeedsHealth = 100000;
constexpr int32_t kNeedsPoints = 75000;
// It cries out two half-heights above the middle and starts its sweeps 4 s later.
constexpr float kNeedsParkedAbove = 2.0f;
constexpr double kNeedsFirstState = 4.0;
constexpr float kNeedsCryShake = 0.025f;
constexpr float kNeedsCryShakeSeconds = 4.0f;
// Sweeps and the descent at 200 units per second, starting 170 units (times its scale) beyond the view.
constexpr float kNeedsSweepSpeed = 200;
constexpr float kNeedsBeyond = 170;
constexpr float kNeedsTangent = 400;
constexpr float kNeedsSweepLow = -0.25f;
constexpr float kNeedsDescendTo = 0.25f;
constexpr double kNeedsSweepPause = 1.0;
constexpr double kNeedsWarnToRing = 1.0;
constexpr double kNeedsRingToWander = 3.0;
// Droppings: single ones at 150 units per second in a shared random direction, the ring's at 100; all at
// twice their size.
constexpr float kNeedsDropSpeed = 150;
constexpr float kNeedsRingSpeed = 100;
constexpr float kNeedsDroppingScale = 2.0f;
constexpr float kNeedsDropPitchHigh = 0.25f;
constexpr float kNeedsRingPitch = 0.5f;
constexpr uint32_t kNeedsWarningColour = 0xFFFF8080;
constexpr float kNeedsWarningSize = 500;
constexpr double kNeedsWarningRate = 1.0;

// Inside the visible rectangle: its left and top edges count, its right and bottom ones do not.
bool needsInView(const V3& p)
{
    const WorldRect r = SessionWorld::current()->getVisibleRect();
    return r.left <= p.x && p.x < r.right && r.bottom < p.y && p.y <= r.top;
}

}  // namespace

BossSpecialNeedsA::BossSpecialNeedsA() { setStrength(kNeedsHealth, kNeedsPoints); }

void BossSpecialNeedsA::setStrength(int32_t health, int32_t worth)
{
    // Stored for local_construct to apply, so it has to be called before the boss is constructed.
    startHealth = health;
    points = worth;
}

void BossSpecialNeedsA::local_construct()
{
    BossSpecialNeeds::local_construct();
    // The view's top edge is one half-height above the middle, so the boss waits a further
    // half-height out of sight.
    navigator->jumpTo(V3(0, kNeedsParkedAbove * SpecialBossFigure::halfView().y, 0), 0, nullptr);
    // The cry is placed at the origin, not at the distant spot where the boss is parked.
    playNamedSoundAt(u"specialNeedsCry", V3(), 0, 0);
    SessionWorld::current()->setBackgroundTransition(kNeedsCryShake, kNeedsCryShakeSeconds);
    local_gotoState(SWEEPS, kNeedsFirstState);
}

void BossSpecialNeedsA::netReplicate(Packet& packet)
{
    BossSpecialNeeds::netReplicate(packet);
    // The script state and the value after it follow the base's fields; reading and writing depend
    // on this same order.
    carryScriptState(packet, *this);
    packet.doPackedInt(spareValue);
}

void BossSpecialNeedsA::tick(double time, double dt)
{
    // Runs first so that the drop test and the end-of-flight test below use this tick's position
    // and moves.
    BossSpecialNeeds::tick(time, dt);
    ServerOnlyScope scope;
    if (!scope.skip && navigator) {
        server_dropWhileFlying(time);
        server_moveOn();
    }
}

void BossSpecialNeedsA::server_dropWhileFlying(double time)
{
    // Droppings fall only in the two long flying states, and not before the interval has run out.
    if ((state != SWEEPS && state != WANDER) || time <= nextDropTime) {
        return;
    }
    // Judged by the boss's position alone: while that is outside the view nothing falls, even if
    // part of the body shows.
    if (needsInView(position)) {
        attack(position, ATTACK_DROPPING);
    }
    // The timer restarts even when nothing was dropped, so drops missed outside the view are not
    // saved up and released on its return.
    nextDropTime = time + kDropInterval;
}

void BossSpecialNeedsA::server_moveOn()
{
    if (!hasNoMoveLeft(navigator)) {
        return;
    }
    // WARN and RING reach the default and wait for their queued delay, although the navigator is
    // idle.
    switch (state) {
    case SWEEPS:
        local_gotoState(DESCEND, 0);
        break;
    case DESCEND:
        local_gotoState(WARN, 0);
        break;
    case WANDER:
        // Stays in WANDER and queues another flight each time. The first flight starts here as
        // well, since entering WANDER queues none.
        SpecialBossFigure::flyToRandomPoint(*navigator);
        break;
    default:
        break;
    }
}

void BossSpecialNeedsA::local_onStateChange()
{
    // A copy made without its construct call (sent by a faulty or hostile peer) has no navigator to script.
    if (!navigator) {
        return;
    }
    switch (state) {
    case SWEEPS:
        sweep();
        break;
    case DESCEND:
        descend();
        break;
    case WARN:
        attackFromServer(*this, ATTACK_WARNING);
        // The ring bursts 1 s after its warning, and the wandering starts 3 s after the ring.
        local_gotoState(RING, kNeedsWarnToRing);
        break;
    case RING:
        attackFromServer(*this, ATTACK_RING);
        local_gotoState(WANDER, kNeedsRingToWander);
        break;
    default:
        break;
    }
}

void BossSpecialNeedsA::sweep()
{
    const V3 half = SpecialBossFigure::halfView();
    // The margin grows with the body: a half-width of 640 at scale 1 puts the turning points at
    // 810 to either side.
    const float edge = half.x + kNeedsBeyond * bodyScale;
    // The first pass goes from left to right and the second from right to left, both falling from
    // the top edge to a quarter half-height below the middle.
    for (const float side : {-1.0f, 1.0f}) {
        navigator->appendCommand(createRegistered<NavGotoBezier>(nullptr, [&](NavGotoBezier& pass) {
            pass.setSpeed(kNeedsSweepSpeed, false);
            pass.addPoint(V3(side * edge, half.y, 0), V3(-side * kNeedsTangent, 0, 0));
            pass.addPoint(V3(-side * edge, kNeedsSweepLow * half.y, 0), V3(-side * kNeedsTangent, 0, 0));
        }));
        // A pause follows the second pass too. The navigator is out of moves only after both
        // passes and both pauses, so the descent begins 1 s after the last pass.
        navigator->appendCommand(
            createRegistered<NavDelay>(nullptr, [](NavDelay& pause) { pause.setParameters(kNeedsSweepPause); }));
    }
}

void BossSpecialNeedsA::descend()
{
    const float hh = SpecialBossFigure::halfView().y;
    navigator->appendCommand(createRegistered<NavGotoBezier>(nullptr, [&](NavGotoBezier& down) {
        down.setSpeed(kNeedsSweepSpeed, false);
        down.setCurveEasing(InterpolationCurve::SineInOut);
        // With a half-height of 400 at scale 1 it starts at 570, out of sight, heading down and to
        // the right.
        down.addPoint(V3(0, kNeedsBeyond * bodyScale + hh, 0), V3(kNeedsTangent, -kNeedsTangent, 0));
        // It stops at 100 in that example. The tangent points up, so it dips below this height and
        // rises into place.
        down.addPoint(V3(0, kNeedsDescendTo * hh, 0), V3(0, kNeedsTangent, 0));
    }));
}

void BossSpecialNeedsA::local_attack(const V3& from, int32_t parameter)
{
    switch (parameter) {
    case ATTACK_DROPPING:
        // With a count of 1 the random angle is the heading itself.
        dropDroppings(from, 1, THEROLE->random.getF(kTwoPi), kNeedsDropSpeed);
        playNamedSoundAt(u"droppingsSound", from, 0, kNeedsDropPitchHigh);
        break;
    case ATTACK_WARNING:
        SpecialBossFigure::showWarningRing(from, kNeedsWarningColour, kNeedsWarningSize * bodyScale, kNeedsWarningRate);
        break;
    case ATTACK_RING:
        dropDroppings(from, kRingDroppings, 0, kNeedsRingSpeed);
        // Equal pitch limits give the ring one fixed pitch, whereas single droppings range from 0
        // to 0.25.
        playNamedSoundAt(u"droppingsSound", from, kNeedsRingPitch, kNeedsRingPitch);
        break;
    default:
        break;
    }
}

void BossSpecialNeedsA::dropDroppings(const V3& from, int32_t count, float firstHeading, float speed)
{
    for (int32_t i = 0; i < count; ++i) {
        // Splits a full turn evenly: a count of 4 from heading 0 gives 0, pi / 2, pi and 3 pi / 2,
        // without repeating the first. A count of 0 never gets here, so the division cannot be by
        // zero.
        const float heading = firstHeading + kTwoPi * float(i) / float(count);
        addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletDroppings,
                      [&](BulletDroppings& dropping) { dropping.launch(from, heading, speed, kNeedsDroppingScale); });
    }
}

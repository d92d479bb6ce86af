/*
 * Scripts an ice boss that alternates between a wandering move and an attack. Entering an attack
 * state schedules the move state and has the server call attack, and local_attack then builds the
 * bolts, rocks or chicks of the chosen pattern. Entering the move state appends one random curve,
 * and when the navigator is done with it, the server's tick picks the next attack from a cycle of
 * three. The lightning fan opens the fight and is not part of that cycle.
 */
#include "enemies/BossIceA.h"

#include <cmath>

#include "base/GameObjectCalls.h"
#include "base/GlobalFunctions.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "enemies/ChickFrozen.h"
#include "enemies/IceRockVariant.h"
#include "enemies/ScriptState.h"
#include "enemies/Thunder.h"
#include "media/VyrGraphics.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/GroupDelay.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/NavRemoveOwner.h"
#include "objects/Navigator.h"
#include "objects/Satellite.h"

VYR_REGISTER(BossIceA, BossIce);
GAME_REGISTER_OWN_CALL(RPCBossIceAAttack, BossIceA, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCBossIceAOnStateChange, BossIceA, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCBossIceAConstruct, BossIceA, RPCEnemyConstruct);

namespace {

constexpr double kIceScriptFirstAttack = 7.0;
constexpr float kIceScriptMoveSpeed = 50;
constexpr float kIceScriptMoveTangent = 200;
constexpr float kIceScriptMargin = 50;
constexpr int32_t kIceScriptFanBolts = 8;
constexpr int32_t kIceScriptCurtainBolts = 6;
constexpr int32_t kIceScriptRocks = 10;
constexpr int32_t kIceScriptChicks = 20;

WorldRect iceBossView() { return SessionWorld::current()->getVisibleRect(); }

// The width and height of the view.
struct IceViewSize {
    float w, h;
};
IceViewSize iceViewSize()
{
    const WorldRect r = iceBossView();
    return {r.right - r.left, r.top - r.bottom};
}

}  // namespace

// The boss's home stands a twentieth of the screen's height above its middle, whatever the camera's zoom.
BossIceA::BossIceA()
{
    // Without an engine or its graphics the home position keeps its default. With a virtual height
    // of 1080 it lies 54 units above the middle.
    if (const VyrGraphics* graphics = vyr ? vyr->pVyrGraphics : nullptr) {
        homePosition = V3(0, 0.05f * static_cast<float>(graphics->virtualHeight), 0);
    }
}

void BossIceA::local_construct()
{
    BossIce::local_construct();
    // The boss starts at its home, where the bolts of the opening fan converge.
    navigator->jumpTo(homePosition, kHalfPi, nullptr);
    local_gotoState(STATE_FAN, kIceScriptFirstAttack);
    // The satellite appears halfway up the left edge of the view, away from the boss.
    Satellite::drop(int32_t(THEROLE->random.getI(Satellite::NONE)), V3(-iceViewSize().w / 2, 0, 0));
}

void BossIceA::netReplicate(Packet& packet)
{
    BossIce::netReplicate(packet);
    carryScriptState(packet, *this);
}

void BossIceA::tick(double time, double dt)
{
    BossIce::tick(time, dt);
    ServerOnlyScope scope;
    // The move is over only when no command is active and none is queued. The state is checked
    // too, because the navigator may also be empty during an attack, when the next state is
    // already scheduled by attackThenMove.
    if (scope.skip || state != STATE_MOVE || !navigator || navigator->activeCommand() != nullptr ||
        navigator->firstChild != nullptr) {
        return;
    }
    constexpr int32_t kNextAttack[] = {STATE_CHICKS, STATE_ROCKS, STATE_CURTAIN};
    // attackCycle counts 0, 1, 2 and back to 0, which gives chicks, rocks, curtain and then chicks
    // again. It changes on the server alone; the other peers learn of the choice through the
    // state.
    local_gotoState(kNextAttack[attackCycle], 0);
    attackCycle = (attackCycle + 1) % 3;
}

void BossIceA::local_onStateChange()
{
    // A copy made without its construct call (sent by a faulty or hostile peer) has no navigator to script.
    if (!navigator) {
        return;
    }
    switch (state) {
    case STATE_MOVE:
        // This state has no timer: tick waits for the curve to end before it chooses an attack.
        navigator->appendCommand(addRegistered(
            nullptr, new NavGotoBezierRandom,
            [](NavGotoBezierRandom& move) {
                move.setParameters(kIceScriptMoveSpeed, false, -0.5f, 0.2f, 0, 0, kIceScriptMoveTangent);
            },
            [](NavGotoBezierRandom& move) { move.setCurveEasing(InterpolationCurve::SineInOut); }));
        break;
    case STATE_FAN:
        attackThenMove(PATTERN_LIGHTNING_FAN, 3.0);
        break;
    case STATE_CURTAIN:
        attackThenMove(PATTERN_CURTAIN, 5.0);
        break;
    case STATE_ROCKS:
        attackThenMove(PATTERN_ICE_ROCKS, 5.0);
        break;
    case STATE_CHICKS:
        attackThenMove(PATTERN_CHICKS, 5.0);
        break;
    default:
        break;
    }
}

void BossIceA::attackThenMove(int32_t pattern, double seconds)
{
    // The wait counts from the start of the attack and is scheduled outside the scope, so only the
    // call to attack is kept to the server.
    local_gotoState(STATE_MOVE, seconds);
    ServerOnlyScope scope;
    if (!scope.skip) {
        attack(position, pattern);
    }
}

// The position passed in goes unused, because the patterns place themselves by the view and the
// boss's home. A parameter that matches no pattern does nothing.
void BossIceA::local_attack(const V3&, int32_t parameter)
{
    switch (parameter) {
    case PATTERN_LIGHTNING_FAN:
        lightningFan();
        break;
    case PATTERN_CURTAIN:
        lightningCurtain();
        break;
    case PATTERN_ICE_ROCKS:
        iceRocks();
        break;
    case PATTERN_CHICKS:
        frozenChicks();
        break;
    default:
        break;
    }
}

void BossIceA::lightningFan()
{
    const WorldRect r = iceBossView();
    const float h = r.top - r.bottom;
    for (int32_t i = 0; i < kIceScriptFanBolts; ++i) {
        // The eight angles run from -π/8 to 9π/8 in steps of 5π/28, so the fan covers the upper
        // half of the view and reaches a little below the horizontal on both sides.
        const float a = float(i) / float(kIceScriptFanBolts - 1) * 5 * kPi / 4 - kPi / 8;
        // The margin of 50 on each side puts the starting point outside the view, in the direction
        // a from a point an eighth of the view's height above its middle.
        const V3 from = pointOnRectEdge(0, h / 8, 0, a, r.left - kIceScriptMargin, r.top + kIceScriptMargin,
                                        r.right + kIceScriptMargin, r.bottom - kIceScriptMargin);
        // Varies the bolt's starting direction by up to π/4 to either side of the line back
        // inwards. Its end stays fixed on homePosition, so the bolts meet there even when the boss
        // has moved away.
        const float deviation = THEROLE->random.getF(kHalfPi) - kPi / 4;
        addRegistered(
            this, new Thunder, [](Thunder& bolt) { bolt.Enemy::construct(); },
            [&](Thunder& bolt) {
                bolt.constructStrike(from, V3::fromAngle(a + kPi + deviation) * 200, homePosition,
                                     V3::fromAngle(a + kPi) * 100);
            });
    }
}

GroupDelay* BossIceA::stream(double spacing)
{
    // The spacing of the members has to fit the wait in attackThenMove: 20 chicks 0.25 s apart
    // span 19 * 0.25 = 4.75 s and 10 rocks 0.5 s apart span 4.5 s, both just under the 5 seconds
    // given to them.
    return addRegistered(this, new GroupDelay, [&](GroupDelay& g) { g.construct(0.0, spacing, spacing, 1, false); });
}

void BossIceA::lightningCurtain()
{
    const IceViewSize view = iceViewSize();
    const float w = view.w;
    const float h = view.h;
    GroupDelay* group = stream(0.25);
    for (int32_t i = 0; i < kIceScriptCurtainBolts; ++i) {
        // Spreads the bolts evenly over the middle 80 percent of the view: with w = 1000 they
        // stand at -400, -240, -80, 80, 240 and 400.
        const float x = -0.4f * w + 0.8f * w * float(i) / float(kIceScriptCurtainBolts - 1);
        // The upper and lower ends are shifted separately by up to a tenth of the width, so the
        // bolts slant. The outermost end can lie at 0.4 + 0.1 = 0.5 of the width, just on the
        // view's edge.
        const float x1 = x + THEROLE->random.getF(0.2f * w) - 0.1f * w;
        const float x2 = x + THEROLE->random.getF(0.2f * w) - 0.1f * w;
        group->addMember(addRegistered(
            nullptr, new Thunder, [](Thunder& bolt) { bolt.Enemy::construct(); },
            [&](Thunder& bolt) {
                // Each bolt starts 15 percent of half the height above the view and ends on its
                // lower edge.
                bolt.constructStrike(V3(x1, 1.15f * h / 2, 0), V3(0, -200, 0), V3(x2, -h / 2, 0), V3(0, -200, 0));
            }));
    }
}

void BossIceA::iceRocks()
{
    const IceViewSize view = iceViewSize();
    const float w = view.w;
    const float h = view.h;
    GroupDelay* group = stream(0.5);
    for (int32_t i = 0; i < kIceScriptRocks; ++i) {
        NetRandom& random = THEROLE->random;
        // The values are drawn into locals one after the other, which fixes their order; C++
        // leaves the order open for the arguments of a call.
        const float y = random.getF(h / 4);
        const float angle = random.getF(7 * kPi / 16);
        const float speed = 200 + random.getF(100);
        group->addMember(addRegistered(nullptr, new IceRockVariant, [&](IceRockVariant& rock) {
            // The rocks start left of the view, whose edge is at -0.5 * w, in its lower part of
            // the upper half (0 to h/4). Their angle lies between 0 and 7π/16 and their speed
            // between 200 and 300.
            rock.construct(IceRock::SIZE_LARGE, V3(-0.6f * w, y, 0), speed, angle);
        }));
    }
}

void BossIceA::frozenChicks()
{
    const IceViewSize view = iceViewSize();
    const float w = view.w;
    const float h = view.h;
    GroupDelay* group = stream(0.25);
    for (int32_t i = 0; i < kIceScriptChicks; ++i) {
        NetRandom& random = THEROLE->random;
        // The start lies within a quarter of the height from the middle and the end within 0.45 of
        // it, so the paths fan out towards the right and still cross its edge inside the view.
        const float y1 = random.getF(h / 2) - h / 4;
        const float y2 = random.getF(0.9f * h) - 0.45f * h;
        auto* chick = addRegistered(nullptr, new ChickFrozen, [](ChickFrozen& c) { c.construct(); });
        group->addMember(chick);
        auto* path = createRegistered<NavGotoBezier>(nullptr, [&](NavGotoBezier& go) {
            go.setSpeed(0.1f + random.getF(0.15f), true);
            // Both ends lie a twentieth of the width outside the view, so a chick is out of sight
            // when it appears and when it is removed.
            go.addPoint(V3(-0.55f * w, y1, 0), V3(400, 0, 0));
            go.addPoint(V3(0.55f * w, y2, 0), V3(400, 0, 0));
            go.setCurveEasing(InterpolationCurve::QuadIn);
        });
        chick->navigator->appendCommand(path);
        // Queued behind the path, this removes a chick that has crossed the view without being
        // shot; without it, the chick would stay beyond the right edge.
        chick->navigator->appendCommand(createRegistered<NavRemoveOwner>(nullptr, [](NavRemoveOwner&) {}));
    }
}

/*
 * Runs the coop boss's fight as a loop of states that each fire one kind of attack. The state
 * handler chooses the kind, the count, the spacing and the successor; volley then fires, counts,
 * and either enters the same state again or moves on. One counter serves the repeated attacks, so
 * it must be back at 0 before another begins. An attack reaches local_attack as a number and a
 * position, and each minion made there gets its whole path at once.
 */
#include "enemies/BossCoopA.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/GlobalFunctions.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/FlareEffect.h"
#include "effects/ShowEffect.h"
#include "enemies/BulletForceFieldBlue.h"
#include "enemies/ChickMinion.h"
#include "enemies/ChickenMetalMinion.h"
#include "enemies/CornFireworkMinion.h"
#include "enemies/EnemyLook.h"
#include "enemies/ScriptState.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoBezierWobble.h"
#include "objects/NavRemoveOwner.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossCoopA, BossCoop);
GAME_REGISTER_OWN_CALL(RPCBossCoopAAttack, BossCoopA, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCBossCoopAOnStateChange, BossCoopA, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCBossCoopAConstruct, BossCoopA, RPCEnemyConstruct);

namespace {

constexpr int32_t kCoopHealth = 300000;
constexpr double kCoopFirstState = 8.0;
constexpr double kCoopStatePause = 5.0;
// The most volleys of one attack; a count read from a peer is kept within it.
constexpr int32_t kCoopMostVolleys = 8;
// Longer than the field's life of 1 / 0.2 = 5 s, so the field has been gone for a second when the
// chicks start again.
constexpr double kCoopFieldPause = 6.0;
constexpr int32_t kCoopHatch = 4;
constexpr int32_t kCoopFireworks = 2;
constexpr float kCoopMinionSpeed = 150;
constexpr float kCoopDoorTangent = 400;
constexpr float kCoopMargin = 50;
constexpr float kCoopWobble = 20;
constexpr float kCoopWobbleTurn = 0.25f;
constexpr int32_t kCoopMetalFrames = 48;
constexpr uint32_t kCoopChickFlare = 0xffcda450;
// The force field opens to 300 over its first 35 % and lives 5 s.
constexpr float kCoopFieldRadius = 300;
constexpr double kCoopFieldRate = 0.2;
constexpr double kCoopFieldRamp = 0.35;
constexpr float kCoopFieldRise = 100;

// Sends a minion along the path and removes it at the end (beyond the view).
void sendMinionAway(Enemy& minion, NavGoto* path, bool removeAtEnd)
{
    // The minion must have its navigator by now, so construct it first. Commands run in the order
    // they are appended, which puts the removal after the flight.
    minion.navigator->appendCommand(path);
    if (removeAtEnd) {
        minion.navigator->appendCommand(createRegistered<NavRemoveOwner>(nullptr, [](NavRemoveOwner&) {}));
    }
}

}  // namespace

void BossCoopA::local_construct()
{
    BossCoop::local_construct();
    maxHealth = kCoopHealth;
    setHealth(kCoopHealth, -1);
    local_gotoState(STATE_CHICKS, kCoopFirstState);
}

void BossCoopA::netReplicate(Packet& packet)
{
    BossCoop::netReplicate(packet);
    carryScriptState(packet, *this);
    // The count rests between 0 and 7, since the eighth volley sets it back to 0. An attack of
    // more volleys needs a higher kCoopMostVolleys, or its count no longer fits the range sent.
    packet.doPackedIntIn(volleyCount, 0, kCoopMostVolleys);
}

void BossCoopA::local_onStateChange()
{
    // The order is chicks, fireworks, metal chickens, field, not that of the state numbers. With
    // their gaps and pauses they take 1.25 + 5, 3 + 5, 1.75 + 5 and 6 s, so a full round lasts
    // about 27 s.
    switch (state) {
    case STATE_CHICKS:
        volley(ATTACK_CHICKS, 6, 0.25, STATE_FIREWORKS);
        break;
    case STATE_METAL_CHICKENS:
        volley(ATTACK_METAL_CHICKENS, kCoopMostVolleys, 0.25, STATE_FORCE_FIELD);
        break;
    case STATE_FIREWORKS:
        volley(ATTACK_FIREWORKS, 4, 1.0, STATE_METAL_CHICKENS);
        break;
    case STATE_FORCE_FIELD:
        volley(ATTACK_FORCE_FIELD, 1, 0, STATE_CHICKS);
        break;
    default:
        break;
    }
}

void BossCoopA::volley(int32_t kind, int32_t volleys, double spacing, int32_t next)
{
    // Kept in a local because the step through state 0 below may change `state` before it is
    // booked again.
    const int32_t current = state;
    {
        // The inner block ends the server-only scope before the counting and the state changes
        // below, which are not limited to the server.
        ServerOnlyScope scope;
        if (!scope.skip) {
            attack(position, kind);
        }
    }
    // The field fires once and returns before the counter is touched; its volley count and spacing
    // arguments are not used.
    if (kind == ATTACK_FORCE_FIELD) {
        local_gotoState(next, kCoopFieldPause);
        return;
    }
    // With six volleys the first five calls raise the count to 1 to 5 and repeat the state; the
    // sixth reaches 6 and falls through to the next attack.
    if (++volleyCount < volleys) {
        // The script re-enters the state it is in through state 0, since the pending state is this one.
        local_gotoState(0, 0);
        local_gotoState(current, spacing);
        return;
    }
    // Without this reset the fireworks would start from the chicks' 6, already past their limit of
    // 4, and end after a single volley.
    volleyCount = 0;
    local_gotoState(next, kCoopStatePause);
}

void BossCoopA::local_attack(const V3& from, int32_t parameter)
{
    const V3 door = from + hatchOffset;
    switch (parameter) {
    case ATTACK_CHICKS:
        hatchChicks(door);
        showHatch(from, door, kCoopChickFlare);
        break;
    case ATTACK_METAL_CHICKENS:
        hatchMetalChickens(door);
        showHatch(from, door, randomBrightColor());
        break;
    case ATTACK_FIREWORKS:
        launchFireworks();
        break;
    case ATTACK_FORCE_FIELD:
        forceField(from);
        break;
    default:
        break;
    }
}

void BossCoopA::hatchChicks(const V3& door)
{
    const WorldRect r = SessionWorld::current()->getVisibleRect();
    const float w = r.right - r.left;
    const float h = r.top - r.bottom;
    for (int32_t i = 0; i < kCoopHatch; ++i) {
        const float u = THEROLE->random.getF(1.0f);
        // One draw sets both the direction at the door and the exit. u = 0 leaves at -22.5°, to
        // the right, yet ends at the left edge; u = 0.5 goes straight up to the middle; u = 1
        // mirrors the first, so the outer paths cross over.
        const float a = 5 * kPi / 4 * u - kPi / 8;
        auto* chick = addRegistered(this, new ChickMinion, [](ChickMinion& minion) { minion.construct(); });
        auto* path = createRegistered<NavGotoBezier>(nullptr, [&](NavGotoBezier& go) {
            go.setSpeed(kCoopMinionSpeed, false);
            go.setCurveEasing(InterpolationCurve::QuadIn);
            go.addPoint(door, V3::fromAngle(a) * kCoopDoorTangent);
            // In a view 600 units high the end is at y = 345, 45 above the top edge, so the chick
            // is removed out of sight.
            go.addPoint(V3(-w / 2 + w * u, 1.15f * h / 2, 0), V3(0, 100, 0));
        });
        sendMinionAway(*chick, path, true);
    }
}

void BossCoopA::hatchMetalChickens(const V3& door)
{
    const WorldRect r = SessionWorld::current()->getVisibleRect();
    for (int32_t i = 0; i < kCoopHatch; ++i) {
        NetRandom& random = THEROLE->random;
        const float side = float(2 * int32_t(random.getI(2)) - 1);
        // The heading is 45° to 112.5° away from straight up, on the side drawn above, so no
        // chicken leaves the door straight upwards.
        const float a = (random.getF(1.0f) * 3 * kPi / 8 + kPi / 4) * side + kHalfPi;
        const float b = random.getF(1.5707962f) + kPi / 4;
        // b lies between 45° and 135°, so the exit is on the upper part of the view's border,
        // moved 50 units outwards to hide the removal.
        const V3 edge = pointOnRectEdge(0, 0, 0, b, r.left - kCoopMargin, r.top + kCoopMargin, r.right + kCoopMargin,
                                        r.bottom - kCoopMargin);
        auto* chicken =
            addRegistered(this, new ChickenMetalMinion, [](ChickenMetalMinion& minion) { minion.construct(); });
        chicken->setBodySkin(2, int32_t(random.getI(kCoopMetalFrames)));
        chicken->setFaceSkin(3);
        chicken->setTurnMode(2);
        const float phase = random.getF(kTwoPi);
        auto* path = createRegistered<NavGotoBezierWobble>(nullptr, [&](NavGotoBezierWobble& go) {
            go.setParameters(kCoopMinionSpeed, false, kCoopWobble, kPi, phase, kCoopWobbleTurn);
            go.addPoint(door, V3::fromAngle(a) * kCoopDoorTangent);
            go.addPoint(edge, V3::fromAngle(b) * kCoopDoorTangent);
        });
        sendMinionAway(*chicken, path, true);
    }
}

void BossCoopA::launchFireworks()
{
    const WorldRect r = SessionWorld::current()->getVisibleRect();
    const float w = r.right - r.left;
    const float h = r.top - r.bottom;
    for (int32_t i = 0; i < kCoopFireworks; ++i) {
        NetRandom& random = THEROLE->random;
        const float side = float(2 * int32_t(random.getI(2)) - 1);
        const float u1 = random.getF(1.0f);
        const float u2 = random.getF(1.0f);
        const float u3 = random.getF(1.0f);
        // In a view 800 units wide the start is at x = 480 or -480, 80 beyond the side edge, and
        // the first tangent points inwards.
        const V3 start(side * 1.2f * w / 2, -h / 2, 0);
        const V3 target(-w / 2 + w * u1, -h / 4 + 3 * h / 4 * u2, 0);
        auto* firework = addRegistered(this, new CornFireworkMinion, [&](CornFireworkMinion& minion) {
            // u3 feeds both numbers, so they grow together: 0.5 gives 0.825 and 45.
            minion.construct(0.65f + 0.35f * u3, target, 30 + 30 * u3);
        });
        auto* path = createRegistered<NavGotoBezier>(nullptr, [&](NavGotoBezier& go) {
            go.setSpeed(0.25f, true);
            go.addPoint(start, V3(-100 * side, 200, 0));
            go.addPoint(target, V3(0, -h / 2, 0));
        });
        sendMinionAway(*firework, path, false);
    }
}

void BossCoopA::forceField(const V3& from)
{
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletForceFieldBlue,
                  [&](BulletForceFieldBlue& field) {
                      field.launch(this, from + V3(0, kCoopFieldRise, 0), kCoopFieldRadius, kCoopFieldRate,
                                   kCoopFieldRamp);
                  });
}

void BossCoopA::showHatch(const V3& from, const V3& door, uint32_t colour)
{
    const float zoom = SessionWorld::current()->zoomFactor;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new FlareEffect(findFrame(u"flareBig:0"), door.x, door.y, door.z, colour, 2 * zoom, 4.0);
    });
    // Shares the wobble of a hit, which BossCoop::tick fades. Volleys 0.25 s apart restart it at
    // 0.5, just after one full swing, where the scale is 1, so the restart shows no jump.
    whereShown([&] { squashTimer = 1.0f; });
    playNamedSoundAt(u"spawnerSpawn", from, 0, 0);
}

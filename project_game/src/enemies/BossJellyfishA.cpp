/*
 * Scripts the fight as a loop of states: entering a state does its work at once and schedules the
 * next state with a delay. Movement is queued on the navigator as curves between a station and
 * points outside the view, while the tentacles reach, fire and rest on their own. The steps depend
 * on each other through the stations, the volley count and the delays, which have to leave time
 * for the queued movement. Random numbers come from the role's shared generator, so the order of
 * the draws matters; the bolts are fired by the server alone.
 */
#include "enemies/BossJellyfishA.h"

#include "base/FieldReplication.h"
#include "base/GameObjectCalls.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "enemies/BossJellyfishTentacle.h"
#include "enemies/JellyfishVariant.h"
#include "enemies/ScriptState.h"
#include "media/VyrGraphics.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/GroupDelay.h"
#include "objects/NavFigureEight.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavRemoveOwner.h"
#include "objects/Navigator.h"
#include "objects/Satellite.h"

VYR_REGISTER(BossJellyfishA, BossJellyfish);
GAME_REGISTER_OWN_CALL(RPCBossJellyfishAOnStateChange, BossJellyfishA, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCBossJellyfishAConstruct, BossJellyfishA, RPCEnemyConstruct);

namespace {

// The states follow each other in numeric order and LEAVE_AGAIN leads back to ARRIVE. 0 is kept
// free, since volley passes through it to re-enter a state.
enum JellyfishState : int32_t {
    ARRIVE = 1,
    FAN_OUT = 2,
    STRAIGHT_VOLLEYS = 3,
    LEAVE = 4,
    SWARM = 5,
    RETURN = 6,
    CURL = 7,
    SPREAD_VOLLEYS = 8,
    LEAVE_AGAIN = 9
};
constexpr int32_t kJellyfishHealth = 120000;
// The script's delays go with these rates: 1 / 0.25 gives the 4 s that follow ARRIVE and RETURN,
// and the sweep's 1 / 0.2 the 5 s that follow SWARM. Change them together.
constexpr float kJellyScriptMoveRate = 0.25f;
constexpr float kJellyScriptSweepRate = 0.2f;
// The most volleys of one round; a count read from a peer is kept within it.
constexpr int32_t kJellyScriptMostVolleys = 8;
constexpr float kJellyScriptCrossingRate = 0.1f;
constexpr float kJellyScriptSway = 50;
constexpr float kJellyScriptSwayRate = kPi / 64;
constexpr double kJellyScriptSwaySeconds = 3.0;
constexpr float kJellyScriptReachRate = 0.5f;
constexpr float kJellyScriptReachHeight = 200;
// Tentacles fire in this order (1, 3, 4, 2).
constexpr size_t kJellyScriptFiringOrder[BossJellyfishA::kTentacles] = {0, 2, 3, 1};

struct TentaclePlace {
    float x, y, angle;
};
constexpr TentaclePlace kTentaclePlaces[BossJellyfishA::kTentacles] = {{-60, 50, 7 * kPi / 8},
                                                                       {-60, -50, 9 * kPi / 8},
                                                                       {-70, 25, kPi},
                                                                       {-70, -25, kPi}};

struct HalfView {
    float w, h;
};
// Measured on the visible rectangle, so entry and exit points follow the camera's zoom, unlike the
// stations.
HalfView jellyfishHalfView()
{
    const WorldRect r = SessionWorld::current()->getVisibleRect();
    return {(r.right - r.left) / 2, (r.top - r.bottom) / 2};
}

NavGotoBezier* swimPath(float rate, InterpolationCurve easing, const V3& from, const V3& fromTangent, const V3& to,
                        const V3& toTangent)
{
    return createRegistered<NavGotoBezier>(nullptr, [&](NavGotoBezier& go) {
        go.setSpeed(rate, true);
        go.setCurveEasing(easing);
        go.addPoint(from, fromTangent);
        go.addPoint(to, toTangent);
    });
}

}  // namespace

// The stations are measured on the screen, not on the zoomed view: a zoomed camera leaves them where they were.
BossJellyfishA::BossJellyfishA()
{
    // Without graphics the stations keep their initial values. On a 1280 by 720 virtual screen, A
    // is (160, 0) and B is (320, 144).
    if (const VyrGraphics* graphics = vyr ? vyr->pVyrGraphics : nullptr) {
        const auto w = static_cast<float>(graphics->virtualWidth);
        const auto h = static_cast<float>(graphics->virtualHeight);
        stationA = V3(w / 8, 0, 0);
        stationB = V3(w / 4, h / 5, 0);
    }
}

BossJellyfishTentacle* BossJellyfishA::tentacle(size_t i) const
{
    // The unchecked cast rests on the links being filled with tentacles in local_construct and
    // read with the tentacle's class record in netReplicate. Callers still test for null, as a
    // link can be empty.
    return static_cast<BossJellyfishTentacle*>(tentacles[i].get());
}

void BossJellyfishA::local_construct()
{
    // The base creates tentacleHolder, which the loop below uses as the tentacles' parent.
    BossJellyfish::local_construct();
    setHealth(kJellyfishHealth, -1);
    for (size_t i = 0; i < tentacles.size(); ++i) {
        const TentaclePlace& place = kTentaclePlaces[i];
        tentacles[i].set(addRegistered(tentacleHolder.get(), new BossJellyfishTentacle, [&](BossJellyfishTentacle& t) {
            t.construct(V3(place.x, place.y, 0), place.angle);
        }));
    }
    Satellite::drop(int32_t(THEROLE->random.getI(Satellite::NONE)), V3(jellyfishHalfView().w, 0, 0));
    local_gotoState(ARRIVE, 0);
}

void BossJellyfishA::netReplicate(Packet& packet)
{
    BossJellyfish::netReplicate(packet);
    carryScriptState(packet, *this);
    for (ObjectLink& link : tentacles) {
        carryLink(packet, link, &BossJellyfishTentacle::classRecord);
    }
    // The upper bound is really reached: the last volley of SPREAD_VOLLEYS raises the count to 8.
    packet.doPackedIntIn(volleyCount, 0, kJellyScriptMostVolleys);
}

void BossJellyfishA::local_onStateChange()
{
    // A copy made without its construct call (sent by a faulty or hostile peer) has no navigator to script.
    if (!navigator) {
        return;
    }
    const HalfView half = jellyfishHalfView();
    switch (state) {
    case ARRIVE:
        comeToStation(V3(stationB.x, -2 * half.h, 0), V3(0, 100, 0), stationB, V3(0, 100, 0));
        local_gotoState(FAN_OUT, 4.0);
        break;
    case FAN_OUT: {
        // In firing order these are 100, 0, -100 and -200, so a volley runs from right to left
        // across the raised tips. The draw of up to 100 shifts each tip within its own slot.
        const float reachX[kTentacles] = {100, -200, 0, -100};
        std::array<V3, kTentacles> ends;
        // The shared draws go in firing order.
        for (const size_t i : kJellyScriptFiringOrder) {
            ends[i] = V3(reachX[i] + THEROLE->random.getF(100), kJellyScriptReachHeight, 0);
        }
        raiseTentacles(ends, {kHalfPi, kHalfPi, kHalfPi, kHalfPi}, STRAIGHT_VOLLEYS);
        break;
    }
    case STRAIGHT_VOLLEYS:
        // Fires on entry and then after 1, 2 and 3 s; LEAVE follows 1 s after the last volley.
        volley(4, 1.0, LEAVE, 0);
        break;
    case LEAVE:
        leaveUpwards(stationB, SWARM, 5.0);
        break;
    case SWARM:
        swarm();
        local_gotoState(RETURN, 5.0);
        break;
    case RETURN:
        comeToStation(V3(1.5f * half.w, 0, 0), V3(-100, 0, 0), stationA, V3(-100, 0, 0));
        local_gotoState(CURL, 4.0);
        break;
    case CURL:
        // 0 and two pi are the same direction, but counted from the rest angle pi they are half a
        // turn down and half a turn up, so the upper and lower tentacles curl as mirror images.
        raiseTentacles({V3(0, 200, 0), V3(0, -200, 0), V3(0, 100, 0), V3(0, -100, 0)}, {0, kTwoPi, 0, kTwoPi},
                       SPREAD_VOLLEYS);
        break;
    case SPREAD_VOLLEYS:
        volley(kJellyScriptMostVolleys, 0.5, LEAVE_AGAIN, 1);
        break;
    case LEAVE_AGAIN:
        leaveUpwards(stationA, ARRIVE, 4.0);
        break;
    default:
        break;
    }
}

void BossJellyfishA::comeToStation(const V3& from, const V3& fromTangent, const V3& station, const V3& stationTangent)
{
    // The two commands are queued in this order, so the sway comes after the swim to the station.
    navigator->appendCommand(
        swimPath(kJellyScriptMoveRate, InterpolationCurve::SineInOut, from, fromTangent, station, stationTangent));
    navigator->appendCommand(createRegistered<NavFigureEight>(nullptr, [](NavFigureEight& sway) {
        sway.setParameters(kJellyScriptSway, kJellyScriptSwayRate, 0, 0);
        sway.setInfluence(InterpolationCurve::Linear, 0.5f);
        sway.setDuration(kJellyScriptSwaySeconds);
    }));
}

void BossJellyfishA::raiseTentacles(const std::array<V3, kTentacles>& ends, const std::array<float, kTentacles>& angles,
                                    int32_t volleys)
{
    for (size_t i = 0; i < tentacles.size(); ++i) {
        if (BossJellyfishTentacle* t = tentacle(i)) {
            t->reachTo(ends[i], angles[i], t->spriteWidth() / 3, kJellyScriptReachRate);
        }
    }
    setEnginePitch(2.0f);
    // Must be zero before the attack state is entered, because volley counts up from whatever it
    // finds.
    volleyCount = 0;
    // The 2 s match 1 / kJellyScriptReachRate, which gives the tentacles time to reach out before
    // the first volley.
    local_gotoState(volleys, 2.0);
}

// The path starts at the given station and not at the boss's current position, so callers must
// pass the station it last came to, or it would jump.
void BossJellyfishA::leaveUpwards(const V3& station, int32_t next, double delay)
{
    restTentacles();
    // Three half heights up is a full view height above the top edge.
    NavGotoBezier* up = swimPath(kJellyScriptMoveRate, InterpolationCurve::QuadIn, station, V3(0, 100, 0),
                                 V3(station.x, 3 * jellyfishHalfView().h, 0), V3(0, 100, 0));
    up->setInfluence(InterpolationCurve::Linear, 1.0f);
    navigator->appendCommand(up);
    setEnginePitch(1.0f);
    local_gotoState(next, delay);
}

void BossJellyfishA::swarm()
{
    const HalfView half = jellyfishHalfView();
    auto* group = addRegistered(this, new GroupDelay, [](GroupDelay& g) { g.construct(0.0, 0.5, 0.5, 1, true); });
    for (int32_t i = 0; i < kSwarm; ++i) {
        auto* jellyfish = addRegistered(nullptr, new JellyfishVariant, [](JellyfishVariant& j) { j.construct(); });
        group->addMember(jellyfish);
        // Each draw has its own statement: C++ leaves the order in which function arguments are
        // evaluated open, and peers that draw in a different order would get different paths.
        const float y1 = THEROLE->random.getFRange(-0.9f * half.h, 0.9f * half.h);
        const float y2 = THEROLE->random.getFRange(-0.9f * half.h, 0.9f * half.h);
        jellyfish->navigator->appendCommand(swimPath(kJellyScriptCrossingRate, InterpolationCurve::Linear,
                                                     V3(1.2f * half.w, y1, 0), V3(-400, 0, 0),
                                                     V3(-1.2f * half.w, y2, 0), V3(-400, 0, 0)));
        // Queued behind the crossing, so each jellyfish is removed after it has left the view on
        // the left.
        jellyfish->navigator->appendCommand(createRegistered<NavRemoveOwner>(nullptr, [](NavRemoveOwner&) {}));
    }
    const float dive = THEROLE->random.getFRange(-600, 600);
    // The boss itself passes from right to left, beginning and ending outside the view; the drawn
    // tangent bends the start of its path up or down by up to 600.
    navigator->appendCommand(swimPath(kJellyScriptSweepRate, InterpolationCurve::Linear, V3(1.5f * half.w, 0, 0),
                                      V3(-600, dive, 0), V3(-2.2f * half.w, 0, 0), V3(-600, 0, 0)));
}

void BossJellyfishA::volley(int32_t volleys, double spacing, int32_t next, int32_t spread)
{
    // Saved first, because going through state 0 below may overwrite it.
    const int32_t current = state;
    // With 4 volleys, counts 1 to 3 schedule the same state again and count 4 moves on to the next
    // one.
    if (++volleyCount < volleys) {
        // The script re-enters the state it is in through state 0, since the pending state is this one.
        local_gotoState(0, 0);
        local_gotoState(current, spacing);
    } else {
        local_gotoState(next, 1.0);
    }
    // The scheduling above stands outside this scope, so it also runs where the firing below is
    // skipped.
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    for (const size_t i : kJellyScriptFiringOrder) {
        if (BossJellyfishTentacle* t = tentacle(i)) {
            t->attackTentacle(t->getTipPosition(), kPi, spread);
        }
    }
}

void BossJellyfishA::restTentacles()
{
    for (size_t i = 0; i < tentacles.size(); ++i) {
        if (BossJellyfishTentacle* t = tentacle(i)) {
            // At rest a tentacle stretches one sprite width straight to the left.
            const float w = t->spriteWidth();
            t->reachTo(V3(-w, 0, 0), kPi, w / 3, kJellyScriptReachRate);
        }
    }
}

// raiseTentacles sets the ratio to 2 and leaveUpwards returns it to 1, so the high pitch lasts
// through all volleys of a round.
void BossJellyfishA::setEnginePitch(float ratio) { engineSound.setPitch(ratio, 1.0); }

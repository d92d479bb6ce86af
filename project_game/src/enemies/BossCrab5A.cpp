/*
 * Runs the crab boss's fight as a two-state script on top of the body class. Construction sets the
 * health, hangs four launching tentacles on the boss, queues its flight and schedules the first
 * force field. From then on each state change schedules the other state, so the cycle keeps itself
 * going. The tentacle links are filled at construction or by replication, and the throwing state
 * reads them to start the launches.
 */
#include "enemies/BossCrab5A.h"

#include "base/GameObjectCalls.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "enemies/BulletForceFieldGold.h"
#include "enemies/CrabSegment5Launch.h"
#include "enemies/CrabTentacle5LaunchA.h"
#include "enemies/CrabTentacle5LaunchB.h"
#include "enemies/ScriptState.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavStatic.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossCrab5A, BossCrab5);
GAME_REGISTER_OWN_CALL(RPCBossCrab5AOnStateChange, BossCrab5A, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCBossCrab5AConstruct, BossCrab5A, RPCEnemyConstruct);

namespace {

constexpr int32_t kCrabHealth = 275000;
constexpr int32_t kCrabTentacleKind = 2;
constexpr int32_t kCrabLoopMode = 3;
constexpr float kCrabLapRate = 0.125f;
constexpr float kCrabLoopHalfWidth = 50;
constexpr float kCrabEase = 0.5f;
constexpr double kCrabGlide = 2.0;
// A cycle: 22 s of throwing, then 4 s of force field.
constexpr double kCrabThrowing = 22.0;
constexpr double kCrabForceField = 4.0;
// Each tentacle throws three times, one step every 3 s, the tentacles a second apart.
constexpr float kCrabPoseRate = 1.0f / 3;
constexpr int32_t kCrabShots = 3;
// The golden force field opens to 400, lives 5 s and eases over its first and last 35 %.
constexpr float kCrabFieldRadius = 400;
// A rate is one over the life: 1 / 0.2 gives 5 s, of which 0.35 × 5 = 1.75 s eases at either end.
// The state lasts 4 s, so the field is still closing during the first second of throwing.
constexpr double kCrabFieldRate = 0.2;
constexpr double kCrabFieldFade = 0.35;

struct CrabTentaclePlace {
    bool lower;
    float x, y, angle;
};
// The upper pair comes first, then the lower; angle 0 belongs to the right side and π to the left.
// The row number is also the tentacle's index in the links and its starting delay in seconds.
constexpr CrabTentaclePlace kCrabTentacles[BossCrab5A::kTentacles] = {
    {false, 90, 30, 0}, {false, -90, 30, kPi}, {true, 75, -50, 0}, {true, -75, -50, kPi}};

}  // namespace

void BossCrab5A::local_construct()
{
    BossCrab5::local_construct();
    maxHealth = kCrabHealth;
    setHealth(kCrabHealth, -1);
    makeTentacles();
    setOutOnItsLoop();
    // Two seconds is also the length of the glide, so the first field rises as the crab arrives.
    local_gotoState(FORCE_FIELD, 2.0);
}

void BossCrab5A::makeTentacles()
{
    for (size_t i = 0; i < tentacles.size(); ++i) {
        const CrabTentaclePlace& place = kCrabTentacles[i];
        // The cast gives both branches a common type; two sibling pointer types would not compile
        // in one conditional.
        CrabTentacle5Launch* tentacle = place.lower ? static_cast<CrabTentacle5Launch*>(new CrabTentacle5LaunchA)
                                                    : new CrabTentacle5LaunchB;
        addRegistered(nullptr, tentacle, [&](CrabTentacle5Launch& made) {
            made.construct(V3(place.x, place.y, 0), place.angle, kCrabTentacleKind);
        });
        addMember(tentacle);
        tentacles[i].set(tentacle);
    }
}

void BossCrab5A::setOutOnItsLoop()
{
    navigator->setLoopMode(kCrabLoopMode);
    navigator->setOrientation(Navigator::ORIENT_TILT_SIXTEENTH);
    const WorldRect r = SessionWorld::current()->getVisibleRect();
    const float h = r.top - r.bottom;
    // With the view centred on the origin and h = 800, the top edge is at 400: the crab starts
    // unseen at 800 and glides to 200, halfway between centre and edge.
    navigator->jumpTo(V3(0, h, 0), -kHalfPi, nullptr);
    navigator->appendCommand(createRegistered<NavStatic>(nullptr, [&](NavStatic& glide) {
        glide.setParameters(V3(0, h / 4, 0), -kHalfPi);
        glide.setInfluence(InterpolationCurve::SineInOut, kCrabEase);
        glide.setDuration(kCrabGlide);
    }));
    navigator->appendCommand(createRegistered<NavGotoBezier>(nullptr, [&](NavGotoBezier& loop) {
        loop.setSpeed(kCrabLapRate, true);
        loop.addPoint(V3(kCrabLoopHalfWidth, h / 4, 0), V3(0, -kCrabLoopHalfWidth, 0));
        loop.addPoint(V3(-kCrabLoopHalfWidth, h / 4, 0), V3(0, -kCrabLoopHalfWidth, 0));
        loop.closePath();
        loop.setInfluence(InterpolationCurve::SineInOut, kCrabEase);
    }));
}

void BossCrab5A::netReplicate(Packet& packet)
{
    EnemyGroupDamageStage::netReplicate(packet);
    carryScriptState(packet, *this);
    for (ObjectLink& link : tentacles) {
        CrabTentacle5Launch* tentacle = static_cast<CrabTentacle5Launch*>(link.get());
        ReplicatedArguments::carryReference(packet, tentacle);
        // The local pointer is written out when sending and filled in when receiving. The link
        // takes it only after a good read, so a broken packet leaves the old link standing.
        if (!packet.bWriting && !packet.failed()) {
            link.set(tentacle);
        }
    }
}

void BossCrab5A::local_onStateChange()
{
    switch (state) {
    case THROWING:
        engineSound.setPitch(1.0f, 1.0);
        for (size_t i = 0; i < tentacles.size(); ++i) {
            if (auto* tentacle = static_cast<CrabTentacle5Launch*>(tentacles[i].get())) {
                // The index is the starting delay: 0, 1, 2 and 3 s. An empty link is passed over
                // and the others keep their own delays.
                tentacle->startLaunching(kCrabPoseRate, kCrabShots, CrabSegment5Launch::CARGO_ENERGY_BALL,
                                         double(i));
            }
        }
        local_gotoState(FORCE_FIELD, kCrabThrowing);
        break;
    case FORCE_FIELD:
        engineSound.setPitch(2.0f, 1.0);
        raiseForceField();
        local_gotoState(THROWING, kCrabForceField);
        break;
    default: break;
    }
}

void BossCrab5A::raiseForceField()
{
    // The script runs on every peer; the server alone makes the field, which reaches the clients as a spawned
    // object.
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletForceFieldGold,
                  [&](BulletForceFieldGold& field) {
                      field.launch(this, position, kCrabFieldRadius, kCrabFieldRate, kCrabFieldFade);
                  });
}

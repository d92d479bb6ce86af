/*
 * Runs the boss's fight as a state machine on top of its body. Flying states end when the
 * navigator has no move left, which tick checks on the server; attacking states queue their
 * successor with a delay as they are entered. ENTER leads once into the loop WARN, GRENADES,
 * FLY_TO_SHAKE, SHAKE, KNIVES, FLY_TO_WARN. Attacks are sent with attackFromServer and carried out
 * in local_attack, so entering a state does not itself make bullets or sounds.
 */
#include "enemies/BossSpecialForcesA.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "base/GameObjectCalls.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "enemies/BulletGrenade.h"
#include "enemies/BulletRamboKnife.h"
#include "enemies/EnemyLook.h"
#include "enemies/ScriptState.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/NavFigureEight.h"
#include "objects/NavGotoBezier.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossSpecialForcesA, BossSpecialForces);
GAME_REGISTER_OWN_CALL(RPCBossSpecialForcesAAttack, BossSpecialForcesA, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCBossSpecialForcesAOnStateChange, BossSpecialForcesA, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCBossSpecialForcesAConstruct, BossSpecialForcesA, RPCEnemyConstruct);

namespace {

constexpr int32_t kForcesHealth = 80000;
constexpr int32_t kForcesPoints = 50000;
constexpr float kForcesKnifeSpeed = 150;
// Flights at 100 units per second: the entry from three half-heights above the middle to half a half-height
// above it.
constexpr float kForcesFlightSpeed = 100;
constexpr float kForcesEntryFrom = 3.0f;
constexpr float kForcesEntryTo = 0.5f;
constexpr double kForcesWarnToGrenades = 0.7;
constexpr double kForcesGrenadesToFlight = 0.1;
constexpr double kForcesShakeToKnives = 1.0;
constexpr double kForcesKnivesToFlight = 1.0;
// The shake: 5 units at 5 cycles a second, fading out over 1 s.
constexpr float kForcesShakeAmplitude = 5;
constexpr float kForcesShakeRate = 5;
constexpr float kForcesShakeFade = 1;
constexpr uint32_t kForcesWarningColour = 0xFFFFC000;
constexpr float kForcesWarningSize = 500;
constexpr double kForcesWarningRate = 1.4;

}  // namespace

BossSpecialForcesA::BossSpecialForcesA() { setStrength(kForcesHealth, kForcesPoints, kForcesKnifeSpeed); }

void BossSpecialForcesA::setStrength(int32_t health, int32_t worth, float newKnifeSpeed)
{
    // These are only stored; health takes effect in local_construct, so a call after that would
    // not change a living boss's health.
    startHealth = health;
    points = worth;
    knifeSpeed = newKnifeSpeed;
}

void BossSpecialForcesA::local_construct()
{
    // The base has to run first, since entering the first state queues a flight on the navigator.
    BossSpecialForces::local_construct();
    local_gotoState(ENTER, 0);
}

void BossSpecialForcesA::netReplicate(Packet& packet)
{
    BossSpecialForces::netReplicate(packet);
    carryScriptState(packet, *this);
}

void BossSpecialForcesA::tick(double time, double dt)
{
    // The base tick moves the navigator, so a flight that ends in this tick is noticed at once.
    BossSpecialForces::tick(time, dt);
    ServerOnlyScope scope;
    if (scope.skip || !hasNoMoveLeft(navigator)) {
        return;
    }
    // The attacking states match neither test. An idle navigator leaves them alone, and they wait
    // for the delay they queued themselves.
    if (state == ENTER || state == FLY_TO_WARN) {
        local_gotoState(WARN, 0);
    } else if (state == FLY_TO_SHAKE) {
        local_gotoState(SHAKE, 0);
    }
}

void BossSpecialForcesA::local_onStateChange()
{
    // A copy made without its construct call (sent by a faulty or hostile peer) has no navigator to script.
    if (!navigator) {
        return;
    }
    switch (state) {
    case ENTER:
        enter();
        break;
    // Both flights are alike; having two states records which attack follows the landing.
    case FLY_TO_SHAKE:
    case FLY_TO_WARN:
        SpecialBossFigure::flyToRandomPoint(*navigator);
        break;
    case WARN:
        attackFromServer(*this, ATTACK_WARNING);
        // Counted from the warning, the grenades come at 0.7 s and the next flight begins at 0.8
        // s.
        local_gotoState(GRENADES, kForcesWarnToGrenades);
        break;
    case GRENADES:
        attackFromServer(*this, ATTACK_GRENADES);
        local_gotoState(FLY_TO_SHAKE, kForcesGrenadesToFlight);
        break;
    case SHAKE:
        attackFromServer(*this, ATTACK_SHAKE);
        // This wait equals the shake's fade of 1 s, so the knives fly as the shaking dies away.
        local_gotoState(KNIVES, kForcesShakeToKnives);
        break;
    case KNIVES:
        attackFromServer(*this, ATTACK_KNIVES);
        local_gotoState(FLY_TO_WARN, kForcesKnivesToFlight);
        break;
    default:
        break;
    }
}

void BossSpecialForcesA::enter()
{
    const float hh = SpecialBossFigure::halfView().y;
    navigator->appendCommand(createRegistered<NavGotoBezier>(nullptr, [&](NavGotoBezier& entry) {
        entry.setSpeed(kForcesFlightSpeed, false);
        entry.setCurveEasing(InterpolationCurve::SineInOut);
        // Both tangents point straight down, so the path has no sideways bend. With a half-height
        // of 500 it runs from 1500 down to 250: 1250 units, or 12.5 s at 100 units a second.
        entry.addPoint(V3(0, kForcesEntryFrom * hh, 0), V3(0, -kForcesFlightSpeed, 0));
        entry.addPoint(V3(0, kForcesEntryTo * hh, 0), V3(0, -kForcesFlightSpeed, 0));
    }));
}

void BossSpecialForcesA::local_attack(const V3& from, int32_t parameter)
{
    // A parameter outside the four attacks does nothing.
    switch (parameter) {
    case ATTACK_WARNING:
        warn(from);
        break;
    case ATTACK_GRENADES:
        throwGrenades(from);
        break;
    case ATTACK_SHAKE:
        shake(from);
        break;
    case ATTACK_KNIVES:
        throwKnives(from);
        break;
    default:
        break;
    }
}

void BossSpecialForcesA::warn(const V3& from)
{
    SpecialBossFigure::showWarningRing(from, kForcesWarningColour, kForcesWarningSize * bodyScale, kForcesWarningRate);
    playNamedSoundAt(u"specialForcesGrunt1", from, 0, 0);
}

void BossSpecialForcesA::throwGrenades(const V3& from)
{
    for (int32_t i = 0; i < kGrenades; ++i) {
        // The grenades all start at the boss's position, and no heading is chosen here.
        addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletGrenade,
                      [&](BulletGrenade& grenade) { grenade.launch(from); });
    }
    playNamedSoundAt(u"specialForcesGrunt3", from, 0, 0);
}

void BossSpecialForcesA::shake(const V3& from)
{
    // The attack may reach a copy that has no navigator; it then skips the movement but still
    // plays the grunt.
    if (navigator) {
        navigator->appendCommand(createRegistered<NavFigureEight>(nullptr, [](NavFigureEight& shaking) {
            shaking.setParameters(kForcesShakeAmplitude, kForcesShakeRate, kForcesShakeFade, 0);
        }));
    }
    playNamedSoundAt(u"specialForcesGrunt2", from, 0, 0);
}

void BossSpecialForcesA::throwKnives(const V3& from)
{
    {
        // The server alone picks the player and makes the knives, which reach the clients as spawned objects.
        ServerOnlyScope scope;
        // On a client the ship stays null, so the block makes nothing there. The server too may
        // find no ship to aim at.
        const GameObject* ship = scope.skip ? nullptr : randomPlayersShip();
        if (ship) {
            const float heading = std::atan2(ship->position.y - from.y, ship->position.x - from.x);
            // The offset is at right angles to the throw, and both knives keep the same heading,
            // so they fly in parallel to either side of the line to the ship. For a ship straight
            // below, the heading is -pi / 2 and the side is (25, 0): one knife starts 25 to the
            // left, the other 25 to the right.
            const V3 side = V3::fromAngle(heading + kHalfPi) * kKnifeSpacing;
            for (const float s : {-1.0f, 1.0f}) {
                addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletRamboKnife,
                              [&](BulletRamboKnife& knife) { knife.launch(from + side * s, heading, knifeSpeed); });
            }
        }
    }
    // Outside the server-only block, so clients play it too, even when no ship was found.
    playNamedSoundAt(u"knifeThrow", from, 0, 0);
}

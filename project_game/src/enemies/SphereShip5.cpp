/*
 * Runs an armoured ship that trails three jets and fires a fan of bolts. Each tick moves the ship
 * first, then places the jets from its new position and angle on clients, and last runs the base
 * tick. A change of damage stage throws debris and clangs through two static methods, which take a
 * position so that other machines can use them too. The attack draws its direction from THEROLE's
 * generator, so peers fire the same fan only while their generators are in step.
 */
#include "enemies/SphereShip5.h"

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "effects/DebrisEmitter.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ExplosionPartEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/BulletBolt5.h"
#include "enemies/EnemyLook.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(SphereShip5, EnemyDamageStage);
GAME_REGISTER_OWN_CALL(RPCSphereShip5OnDamageTaken, SphereShip5, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCSphereShip5OnDeath, SphereShip5, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCSphereShip5Attack, SphereShip5, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCSphereShip5Construct, SphereShip5, RPCEnemyConstruct);

namespace {
constexpr int32_t kSphereShipStages = 3;
constexpr int32_t kSphereShipDamageCap = 2000;
constexpr float kSphereShipCircleRadius = 30;
constexpr uint32_t kSphereShipGlow = 0xFF80FFFF;
constexpr int32_t kSphereShipBolts = 3;
constexpr float kSphereShipBoltSpeed = 256.0f;
constexpr int32_t kMixedMetalDebris = 7;

// Sets what stays fixed for a jet; its place and direction change with the ship and come from
// aimJet().
void setJet(ExhaustTrail& jet, float scale, float speed)
{
    jet.particleScale = scale;
    jet.width = 12;
    jet.speed = speed;
    jet.colour = kSphereShipGlow;
}

// A jet's nozzle: a point of the ship's own frame, turned with the ship.
void aimJet(ExhaustTrail& jet, const V3& shipAt, float angle, const V3& local, float direction)
{
    // The offset turns with the ship: at a quarter turn, a nozzle at (0, -32) lies at (32, 0) from
    // the centre.
    const V3 at = shipAt + local.rotateZ(angle);
    jet.x = at.x;
    jet.y = at.y;
    jet.direction = direction;
}
}  // namespace

SphereShip5::SphereShip5()
{
    sheet = findSheet(u"sphereship5");
    classprop_numDamageStages = kSphereShipStages;
    points = 11000;
    // A limit on a single hit, applied when the hit asks for it.
    damageCap = kSphereShipDamageCap;
    keyEligible = true;
    keyGlowSize = 250.0f;
    autofire.attackIntervalMin = 3.0;
    autofire.attackIntervalMax = 5.0;
    dropChance[CARRIED_POWERUP] = 0.2f;
    dropCount[CARRIED_POWERUP] = 1;
    dropChance[CARRIED_GIFT] = 0.2f;
    dropCount[CARRIED_GIFT] = 1;
    setJet(sideExhaustA, 0.6f, 64);
    setJet(sideExhaustB, 0.6f, 64);
    setJet(centreExhaust, 0.75f, 128);
    // Comes last because the look needs the sheet found above.
    updateStageLook();
}

void SphereShip5::local_construct()
{
    Enemy::local_construct();
    // Planet 0 gives 5000 health, and each further planet adds 500.
    maxHealth = 500 * (campaignPlace().planet + 10);
    setHealth(maxHealth, -1);
    addCollisionCircle(V3(), kSphereShipCircleRadius);
}

void SphereShip5::tick(double time, double dt)
{
    // The sprite points up: a ship that turns with its heading is drawn a quarter turn back.
    moveByNavigator(time, dt, true, navigator ? drawnAngle(*navigator) - navigator->angle : 0.0f);
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            // The nozzles move before the trails tick, so new particles start from where the ship
            // is now and not from its last place.
            placeJets();
            sideExhaustA.tick(time, dt);
            sideExhaustB.tick(time, dt);
            centreExhaust.tick(time, dt);
        }
    }
    Enemy::tick(time, dt);
}

void SphereShip5::placeJets()
{
    const float a = rotation.z;
    // With the ship unturned, the side jets point down and outwards at -45 and 225 degrees and the
    // centre one straight down at -90.
    aimJet(sideExhaustA, position, a, V3(27, -34, 0), a - kPi / 4);
    aimJet(sideExhaustB, position, a, V3(-27, -34, 0), a + 5 * kPi / 4);
    aimJet(centreExhaust, position, a, V3(0, -32, 0), a - kHalfPi);
}

void SphereShip5::render()
{
    // What is rendered first lies beneath: the side jets go under the hull, the centre jet over
    // it.
    sideExhaustA.render();
    sideExhaustB.render();
    Enemy::render();
    centreExhaust.render();
}

void SphereShip5::updateStageLook() { showStageFrame(sheet); }

void SphereShip5::onDamageStageChanged() { showMachineStageEffects(position); }

void SphereShip5::showMachineStageEffects(const V3& at)
{
    // Debris is a step of its own so that a machine can throw it without the clang, as Submarine
    // does when it dies.
    throwMachineDebris(at);
    playNamedSoundAt(u"impactMetal1", at, 0, 0);
}

void SphereShip5::throwMachineDebris(const V3& at)
{
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new DebrisEmitter(kMixedMetalDebris, 10, at.x, at.y, at.z, kHalfPi, 3 * kPi / 2, 100, 200, 1.0f, 1.0f,
                                 true, 1.0, 0.0);
    });
}

void SphereShip5::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    // Sounds for a killing hit too, together with the explosion of local_onDeath().
    playGroupSoundAt(u"impactIrons", hitPosition, -0.4f, 0);
}

void SphereShip5::local_attack(const V3& from, int32_t)
{
    // One draw serves all three bolts. A heading of 0.5 gives bolts at about 0.5, 2.59 and 4.69
    // radians; the sum is not wrapped and may pass a full turn.
    float heading = THEROLE->random.getF(kTwoPi);
    for (int32_t i = 0; i < kSphereShipBolts; ++i) {
        addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletBolt5,
                      [&](BulletBolt5& bolt) {
                          bolt.launch(from, heading, kSphereShipBoltSpeed, 1.0f, kSphereShipGlow);
                      });
        heading += kTwoPi / kSphereShipBolts;
    }
    playNamedSoundAt(u"zap8", from, 0, 0);
}

void SphereShip5::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    // The effects below capture this copy by reference, so it has to outlive the calls that build
    // them.
    const V3 at = position;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new ExplosionEmitter(findSheet(u"debrisPanel"), 2, at.x, at.y, at.z, kHalfPi, 3 * kPi / 2, 50, 100,
                                    0.35f, 0.75f, 0, 0, 0xFF00FFFF, 0x0000FFFF, 0x80000080, 0x00000080, 1.5, 0.25);
    });
    // The sparks are extra, shown at higher detail; the panels and the sound come at any detail.
    if (graphicsDetail() >= 1) {
        showEffect(&SessionScene::topEffectGroup, [&] {
            return new ExplosionPartEmitter(findFrame(u"sparkB:3"), 10, at.x, at.y, at.z, 0, kTwoPi, 50, 300, 0.5f,
                                            1.0f, 4.0);
        });
    }
    playNamedSoundAt(u"explosionMedium", at, 0, 0);
}

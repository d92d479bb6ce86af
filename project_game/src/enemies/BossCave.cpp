#include "enemies/BossCave.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "effects/ExplosionEmitter.h"
#include "effects/MeshSkin.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "enemies/ScriptState.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/GiftWeapon.h"
#include "objects/Navigator.h"
#include "objects/Satellite.h"

VYR_REGISTER(BossCave, EnemyGroupDamageStage);
GAME_REGISTER_OWN_CALL(RPCBossCaveOnDamageTaken, BossCave, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCBossCaveOnDeath, BossCave, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossCaveConstruct, BossCave, RPCEnemyConstruct);

namespace {

constexpr int32_t kCavePoints = 120000;
constexpr int32_t kCaveWeakKinds = 16;
constexpr int32_t kCaveCoins = 20;
constexpr int32_t kCaveKnots = 8;
// A pulse every second while it moves: a bulge half the body long, swelling it by 10 % and shifting it by a tenth,
// that runs from a quarter before the body's start to a quarter past its end in a second.
constexpr double kCavePulseInterval = 1.0;
constexpr float kCavePulseRate = 1.0f;
constexpr float kCavePulseSize = 0.1f;
constexpr float kCavePulseShift = 0.1f;
constexpr float kCavePulseWidth = 0.5f;
constexpr float kCavePulseRun = 1.5f;
constexpr float kCavePulseLead = 0.25f;
// The ripple: knots move 0 to 12 units outwards in waves 50 units apart, once a second.
constexpr float kCaveRippleAmplitude = 6;
constexpr float kCaveRippleWavelength = 50;
constexpr float kCaveSpawnPitch = -0.5f;
constexpr float kCaveSquishPitch = 0.25f;

struct CaveCircle {
    float x, y, radius;
};
constexpr CaveCircle kCaveCircles[] = {{35, 0, 80}, {-65, 40, 50}};

}  // namespace

BossCave::BossCave()
{
    countsForStatistics = true;
    isPrimary = true;
    bRemoveWhenEmpty = false;
    classprop_numDamageStages = kStages;
    points = kCavePoints;
    weakMask = kCaveWeakKinds;
    resistantMask = 0;
    dropChance[CARRIED_DRAWN_COIN] = 1.0f;
    dropCount[CARRIED_DRAWN_COIN] = kCaveCoins;
    bodySprite = static_cast<const Quad*>(findFrame(u"bossCave:0"));
    mesh = new MeshSkin;
    mesh->init(kCaveKnots, kCaveKnots);
    mesh->setFromQuad(bodySprite, false, false, false);
    setSkin(mesh);
    bOwnsSkin = true;
    onXformChanged();
    updateMesh();
}

void BossCave::local_construct()
{
    Enemy::local_construct();
    for (const CaveCircle& c : kCaveCircles) {
        addCollisionCircle(V3(c.x, c.y, 0), c.radius);
    }
}

void BossCave::netPostReplicate()
{
    EnemyGroupDamageStage::netPostReplicate();
    engineSound.play(FIND_RESOURCE(Sound, u"engineJellyfish"), position.x, position.y, position.z, 1.0f, 1.0f, 1.0);
}

void BossCave::tick(double time, double dt)
{
    EnemyGroupDamageStage::tick(time, dt);
    whereShown([&] { animateSkin(dt); });
}

void BossCave::animateSkin(double dt)
{
    if (!hasNoMoveLeft(navigator)) {
        pulseTimer += dt;
        if (pulseTimer > kCavePulseInterval) {
            pulseTimer = 0;
            pulses.push_back(Pulse{0, pulseReversed});
            playNamedSoundAt(u"vasePolypSpawn", position, kCaveSpawnPitch, kCaveSpawnPitch);
        }
    }
    for (Pulse& pulse : pulses) {
        pulse.progress += kCavePulseRate * float(dt);
    }
    std::erase_if(pulses, [](const Pulse& pulse) { return pulse.progress > 1.0f; });
    ripplePhase = wrapPhase(ripplePhase + float(dt));
    updateMesh();
    engineSound.updatePan(position.x, position.y, position.z);
}

void BossCave::updateMesh()
{
    // The same size keeps the knots and resets the thickness and the offsets.
    mesh->init(kCaveKnots, kCaveKnots);
    for (const Pulse& pulse : pulses) {
        const float p = pulse.reversed ? 1 - pulse.progress : pulse.progress;
        const float centre = p * kCavePulseRun - kCavePulseLead;
        mesh->addCosineBumpA(centre, kCavePulseWidth, kCavePulseSize, 0, 0, 1, 1);
        mesh->addCosineBumpB(centre, kCavePulseWidth, pulse.reversed ? -kCavePulseShift : kCavePulseShift, 0, 0, 1, 1);
    }
    mesh->resetGrid(-1, -1);
    mesh->applyRipple(V3(0, bodySprite->height / 2, 0), kTwoPi * ripplePhase, kCaveRippleAmplitude,
                      kCaveRippleWavelength, -1, true);
    // The origin stays on the body's centre, where the grid puts it: the hit circles lie around that point.
    mesh->updateVertexBuffer();
}

void BossCave::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyGroupDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    if (!killed) {
        playGroupSoundAt(u"impactSquishes", hitPosition, -kCaveSquishPitch, kCaveSquishPitch);
    }
}

void BossCave::onDamageStageChanged()
{
    // Runs on every peer, so the gift's weapon comes from the shared random source.
    SessionWorld::current()->dropGift(pickGiftWeaponType(true));
}

void BossCave::server_dropSatellite() const
{
    ServerOnlyScope scope;
    if (!scope.skip) {
        Satellite::dropRandom(position);
    }
}

void BossCave::local_onDeath(GameObject* attacker)
{
    EnemyGroupDamageStage::local_onDeath(attacker);
    logBossBeaten();
    clearBulletsAndDropSatellite(position);
    const V3 at = position;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new ExplosionEmitter(nullptr, 4, at.x, at.y, at.z, kHalfPi, 3 * kHalfPi, 300, 600, 0.75f, 1.5f, 0, 0,
                                    0xFFC00000, 0xFFC00000, 0xFFFF4000, 0xFFFF4000, 0.5, 0.25);
    });
    playNamedSoundAt(u"explosionBoss", at, 0, 0);
    shakeBackground(0.12f, 2.5f);
}

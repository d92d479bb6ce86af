/*
 * Runs a submarine that launches torpedoes in bursts, rocks from the recoil and sways once
 * damaged. Its construction carries an editor UID, through which it finds the site that decides
 * whether it is drawn mirrored. local_attack() starts the recoil on clients, and tick() turns its
 * fading value into an angle added to the heading. Stage effects and debris are borrowed from
 * SphereShip5.
 */
#include "enemies/Submarine.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "effects/AirBubbleEmitter.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/BulletTorpedo.h"
#include "enemies/EnemyLook.h"
#include "enemies/SphereShip5.h"
#include "enemies/SubmarineCalls.h"
#include "enemies/SubmarineSite.h"
#include "net/ClientOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(Submarine, EnemyDamageStage);
GAME_REGISTER_OWN_CALL(RPCSubmarineOnDeath, Submarine, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCSubmarineAttack, Submarine, RPCEnemyAttack);

namespace {
constexpr int32_t kSubmarineStages = 2;
constexpr float kSubmarineCircleRadius = 25;
constexpr float kRockAmplitude = 0.25f;
constexpr float kSwayAmplitude = 0.1f;
constexpr float kSwayRate = 8.0f;
}  // namespace

Submarine::Submarine()
{
    sheet = findSheet(u"submarine");
    classprop_numDamageStages = kSubmarineStages;
    points = 8000;
    keyEligible = true;
    keyGlowSize = 200.0f;
    // Equal bounds leave the interval no spread: a burst of three shots, one second apart, comes
    // every 10 seconds.
    autofire.attackIntervalMin = 10.0;
    autofire.attackIntervalMax = 10.0;
    autofire.shotsPerBurst = 3;
    autofire.burstSpacing = 1.0;
    dropChance[CARRIED_POWERUP] = 0.05f;
    dropCount[CARRIED_POWERUP] = 1;
    dropChance[CARRIED_GIFT] = 0.05f;
    dropCount[CARRIED_GIFT] = 1;
    updateStageLook();
}

// Uses a call of its own because the editor UID has to travel with the construction.
void Submarine::construct(int32_t editorUID) { RPCSubmarineConstruct(this, editorUID).invoke(); }

void Submarine::local_constructSubmarine(int32_t editorUID)
{
    Enemy::local_construct();
    editorObject.bind(editorUID);
    maxHealth = kHealth;
    setHealth(kHealth, -1);
    addCollisionCircle(V3(), kSubmarineCircleRadius);
}

void Submarine::netReplicate(Packet& packet)
{
    EnemyDamageStage::netReplicate(packet);
    // Without the binding, a peer that receives the submarine this way could not find its site and
    // would draw it unmirrored.
    editorObject.carry(packet);
}

bool Submarine::isFlipped() const
{
    const SubmarineSite* site = editorObject.as<SubmarineSite>();
    // With no site bound, the submarine counts as not flipped.
    return site && site->flipsHorizontally();
}

float Submarine::shownAngle(float heading, double time) const
{
    const float v = recoil.value;
    const float side = isFlipped() ? -1.0f : 1.0f;
    // As the recoil falls from 1 to 0, the cosine term is 0 at 1, 0.5 and 0 and peaks between
    // them. This makes two rocks, of about 0.19 radians at v = 0.75 and 0.06 at v = 0.25. A
    // mirrored submarine rocks the other way.
    float angle = heading + side * v * kRockAmplitude * (0.5f + 0.5f * std::cos(2 * kTwoPi * v + kPi));
    // The last of the two stages adds a sway of 0.1 radians either way, about every 0.8 seconds.
    if (damageStage == 1) {
        angle += kSwayAmplitude * std::sin(kSwayRate * float(time));
    }
    return angle;
}

void Submarine::tick(double time, double dt)
{
    moveByNavigator(time, dt, true);
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            recoil.tick(time, dt);
            // Adds to the heading that moveByNavigator() has just set, so it must come after it.
            // This shake is for show and is not applied outside clients.
            rotation.z = shownAngle(rotation.z, time);
        }
    }
    // The mirroring is set on every peer, outside the client scope.
    scale = V3(isFlipped() ? -1.0f : 1.0f, 1, 1);
    onXformChanged();
    Enemy::tick(time, dt);
}

void Submarine::updateStageLook() { showStageFrame(sheet); }

void Submarine::onDamageStageChanged() { SphereShip5::showMachineStageEffects(position); }

void Submarine::local_attack(const V3& from, int32_t)
{
    // The torpedo is added wherever the attack runs, while the recoil below belongs to clients
    // alone.
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletTorpedo,
                  [&](BulletTorpedo& torpedo) { torpedo.launch(from, kPi, kTorpedoSpeed); });
    playNamedSoundAt(u"torpedoLaunch", from, -0.1f, 0.1f);
    ClientOnlyScope scope;
    if (!scope.skip) {
        // Value and start are reset together, so the fade to 0 begins at full strength even if an
        // earlier recoil is still running.
        recoil.value = recoil.start = 1.0f;
        recoil.setTarget(0, 0);
    }
}

void Submarine::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const V3 at = position;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new AirBubbleEmitter(50, at.x, at.y, at.z, 10, 100, 0, kTwoPi, 4, 6, 0xFFFFFFFF, 0.5, 2.0);
    });
    // Calls the debris alone, without the clang of a stage change; the bubbles and the explosion
    // appear at any detail.
    if (graphicsDetail() >= 1) {
        SphereShip5::throwMachineDebris(at);
    }
    showEffect(&SessionScene::topEffectGroup, [&] {
        return ExplosionEmitter::createSmokeAndExplosion(8, at.x, at.y, at.z, 25, 100, 0, kTwoPi, 1.0f, 2.0f, 0,
                                                         0xFF0080FF, 0xFFFFFFFF, nullptr, nullptr, nullptr, 1.0, 2.0);
    });
    playNamedSoundAt(u"explosionUnderwater", at, -0.5f, -0.25f);
}

/*
 * Runs a small flapping enemy whose place is its navigator's position plus a knock-back offset
 * that eases away. The constructor sets what is fixed, local_construct adds health and the
 * collision circle, and netPostReplicate works out points and drop chances from the campaign
 * place. A hit that does not kill feeds the offset, which tick adds to the position before it
 * hands over to Enemy::tick.
 */
#include "enemies/Chick.h"

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/RandomSeed.h"
#include "effects/ExplosionEmitter.h"
#include "effects/FeatherParticle.h"
#include "effects/ShowEffect.h"
#include "enemies/BulletDroppings.h"
#include "enemies/EnemyLook.h"
#include "net/NetRole.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(Chick, Enemy);
GAME_REGISTER_OWN_CALL(RPCChickOnDamageTaken, Chick, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCChickOnDeath, Chick, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCChickAttack, Chick, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCChickConstruct, Chick, RPCEnemyConstruct);

namespace {
constexpr int32_t kChickWeakKinds = 128;
constexpr float kChickCircleRadius = 14;
constexpr float kChickKnockBack = 10;
constexpr int32_t kChickFoodKind2Entry = 5;
constexpr int32_t kChickFeatherKind = 6;
constexpr int32_t kChickFeatherOneIn = 5;
}

Chick::Chick()
{
    sheet = findSheet(u"chick");
    phase = randomFraction();
    autofire.attackIntervalMin = 5.0;
    autofire.attackIntervalMax = 50.0;
    keyEligible = true;
    keyGlowSize = 150.0f;
    weakMask = kChickWeakKinds;
    setSkin(pingPongFrame(sheet, phase));
}

void Chick::local_construct()
{
    Enemy::local_construct();
    const RegistrationLabel label(VYR_SITE);
    // Health grows with the planet: planet 3 gives 50 * 3 + 50 = 200.
    setHealth(50 * campaignPlace().planet + 50, -1);
    addCollisionCircle(V3(), kChickCircleRadius);
}

void Chick::netPostReplicate()
{
    Enemy::netPostReplicate();
    const CampaignPlace place = campaignPlace();
    points = 50 * place.planet + 500;
    // The chance rises from 1/60 at progress 0 to 1/30 at progress 1, and the power-up and the
    // gift each get it.
    const float bonusChance = 1.0f / (60.0f - 30.0f * place.progress);
    dropChance[CARRIED_POWERUP] = bonusChance;
    dropCount[CARRIED_POWERUP] = 1;
    dropChance[CARRIED_GIFT] = bonusChance;
    dropCount[CARRIED_GIFT] = 1;
    dropChance[kChickFoodKind2Entry] = 1.0f / 30.0f;
    dropCount[kChickFoodKind2Entry] = 1;
}

void Chick::tick(double time, double dt)
{
    phase = wrapPhase(phase + animationRate * static_cast<float>(dt));
    // Without a frame the last skin stays, so the chick never loses its picture here.
    if (Skin* frame = pingPongFrame(sheet, phase)) {
        setSkin(frame);
    }
    scale = squashAndStretch(phase, bodyScale);
    if (navigator) {
        navigator->tick(time, dt);
        // The offset is added afresh to the navigator's position each tick, so a hit never shifts
        // the flight path itself.
        position = navigator->position + knockBack.value;
        rotation = V3(0, 0, drawnAngle(*navigator));
    }
    onXformChanged();
    knockBack.tick(time, dt);
    Enemy::tick(time, dt);
}

void Chick::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    if (!killed) {
        kickBack(knockBack, attacker, hitPosition, position, kChickKnockBack);
    }
}

void Chick::local_attack(const V3& from, int32_t)
{
    const RegistrationLabel label(VYR_SITE);
    // At progress 1 the dropping leaves at 200 plus a draw of up to 10. The draw comes from the
    // role's generator, so adding or moving a draw changes the values that later users get.
    const float speed = 75.0f + 125.0f * campaignPlace().progress + THEROLE->random.getF(10.0f);
    const float heading = dropHeading();
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletDroppings,
                  [&](BulletDroppings& dropping) { dropping.launch(from, heading, speed, 1.0f); });
    playNamedSoundAt(u"droppingsSound", from, 0.0f, 0.25f);
}

void Chick::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    const V3 at = position;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return ExplosionEmitter::createSmokeAndExplosion(4, at.x, at.y, at.z, 5, 25, 0, kTwoPi, 0.5f, 1.0f, 0,
                                                         0xFF806D36, 0xFFFFDB6A, nullptr, nullptr, nullptr, 2.0, 3.0);
    });
    whereShown([&] {
        // The detail test comes first, so low detail makes no draw at all. Detail is a setting of
        // the machine, which is why this draw stays off the role's generator.
        if (graphicsDetail() >= 1 && localRandom() % kChickFeatherOneIn == 0) {
            showEffect(&SessionScene::topEffectGroup, [&] {
                const float angle = randomFraction() * kTwoPi;
                return new FeatherParticle(kChickFeatherKind, at.x, at.y, at.z, angle, 25 + 25 * randomFraction());
            });
        }
    });
    playGroupSoundAt(u"chickDies", at, 0.0f, 0.2f);
}

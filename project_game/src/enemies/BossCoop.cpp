/*
 * Gives the coop boss its body, its rewards and its end, and leaves the attacks to a derived
 * class. A hit sets a timer to 1 and tick turns that timer into a fading squash of the sprite, so
 * setting it to 1 again from elsewhere restarts the same wobble. A new damage stage pays out its
 * rewards at once, while death clears the bullets and sets off the blast where the boss stood.
 */
#include "enemies/BossCoop.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ShowEffect.h"
#include "effects/SparkBurstEffect.h"
#include "enemies/EnemyLook.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "objects/EnemyCalls.h"
#include "objects/GiftWeapon.h"
#include "objects/Satellite.h"

VYR_REGISTER(BossCoop, EnemyGroupDamageStage);
GAME_REGISTER_OWN_CALL(RPCBossCoopOnDamageTaken, BossCoop, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCBossCoopOnDeath, BossCoop, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCBossCoopConstruct, BossCoop, RPCEnemyConstruct);

namespace {

constexpr int32_t kCoopStages = 5;
constexpr int32_t kCoopPoints = 300000;
constexpr int32_t kCoopWeakKinds = 64;
constexpr int32_t kCoopResistantKinds = 128;
// The stage that also drops a satellite.
constexpr int32_t kCoopSatelliteStage = 2;
// The squash fades out over 1 / rate seconds, swinging twice.
constexpr float kCoopSquashRate = 2;
constexpr float kCoopSquashDepth = 0.05f;

struct CoopCircle {
    float x, y, radius;
};
constexpr CoopCircle kCoopCircles[] = {{15, 0, 70}, {-60, -80, 50}};

}  // namespace

BossCoop::BossCoop()
{
    countsForStatistics = true;
    isPrimary = true;
    bRemoveWhenEmpty = false;
    classprop_numDamageStages = kCoopStages;
    points = kCoopPoints;
    weakMask = kCoopWeakKinds;
    resistantMask = kCoopResistantKinds;
    dropChance[CARRIED_POWERUP] = 1.0f;
    dropCount[CARRIED_POWERUP] = 1;
    setSkin(findFrame(u"bossCoop:0"));
}

void BossCoop::local_construct()
{
    Enemy::local_construct();
    for (const CoopCircle& c : kCoopCircles) {
        addCollisionCircle(V3(c.x, c.y, 0), c.radius);
    }
}

void BossCoop::tick(double time, double dt)
{
    EnemyGroupDamageStage::tick(time, dt);
    whereShown([&] {
        if (squashTimer <= 0) {
            return;
        }
        // Stopping at exactly 0 makes the last step compute k = 1, so the scale is back to 1
        // before the early return above leaves it alone.
        squashTimer = std::max(0.0f, squashTimer - kCoopSquashRate * float(dt));
        const float t = squashTimer;
        // The sine makes two full turns as t falls from 1 to 0. At t = 0.875 it is -1, so k = 1 -
        // 0.05 * 0.875, about 0.956: the coop is some 4 % lower and, through 1 / k, some 5 %
        // wider, which keeps its drawn area the same.
        const float k = 1 + kCoopSquashDepth * t * std::sin((t - 1) * 2 * kTwoPi);
        scale = V3(1 / k, k, 1);
        onXformChanged();
    });
}

void BossCoop::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyGroupDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    whereShown([&] {
        squashTimer = 1.0f;
        playGroupSoundAt(u"yolkCracks", hitPosition, -0.5f, -0.4f);
    });
}

void BossCoop::onDamageStageChanged()
{
    SessionWorld* world = SessionWorld::current();
    world->dropGift(pickGiftWeaponType(true));
    world->dropPowerup(nullptr);
    if (damageStage == kCoopSatelliteStage) {
        const WorldRect r = world->getVisibleRect();
        // Satellite::NONE is the bound of the draw, not one of its results. In a view 600 units
        // high the drop is at y = -300, the middle of the bottom edge.
        Satellite::drop(int32_t(THEROLE->random.getI(Satellite::NONE)), V3(0, -(r.top - r.bottom) / 2, 0));
    }
}

void BossCoop::local_onDeath(GameObject* attacker)
{
    EnemyGroupDamageStage::local_onDeath(attacker);
    logBossBeaten();
    const V3 at = position;
    clearBulletsAndDropSatellite(at);
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new ExplosionEmitter(nullptr, 4, at.x, at.y, at.z, kHalfPi, kPi, 300, 600, 0.75f, 1.5f, 0xFF404040,
                                    0xFF404040, 0xFFFF0000, 0xFFFF0000, 0xFFFFFF00, 0xFFFFFF00, 0.5, 0.25);
    });
    if (graphicsDetail() >= 1) {
        showEffect(&SessionScene::topEffectGroup,
                   [&] { return new SparkBurstEffect(30, at.x, at.y, at.z, 100, 800, kHalfPi, kPi, 0, 4.0f, 1.0); });
    }
    playNamedSoundAt(u"explosionBoss", at, 0, 0);
    SessionWorld::current()->setBackgroundTransition(0.06f, 2.5f);
}

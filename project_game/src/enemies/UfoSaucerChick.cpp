/*
 * Runs the chick's saucer: traits and drops at creation, health by planet at construction, a pair
 * of bolts for each attack and a live pilot at death. The traits sit in a static function that
 * takes a plain Enemy, so a saucer that does not derive from this class can use them too. The
 * attack runs from the position it is handed, while the pilot is made only on the server.
 */
#include "enemies/UfoSaucerChick.h"

#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "enemies/BulletBolt1.h"
#include "enemies/Chick.h"
#include "enemies/EnemyLook.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(UfoSaucerChick, UfoSaucer);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerChickOnDeath, UfoSaucerChick, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerChickAttack, UfoSaucerChick, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerChickConstruct, UfoSaucerChick, RPCEnemyConstruct);

namespace {
constexpr int32_t kChickSaucerPoints = 2500;
constexpr float kChickSaucerBoltSpeed = 150;
constexpr float kChickSaucerBoltSpread = kPi / 16;
constexpr uint32_t kChickSaucerBoltColour = 0x80008000;
constexpr uint32_t kChickSaucerBoltFront = 0xFF80FF00;
}  // namespace

void UfoSaucerChick::setPilotTraits(Enemy& saucer)
{
    saucer.weakMask = 8;
    saucer.resistantMask = 128;
    saucer.autofire.attackIntervalMin = 5.0;
    saucer.autofire.attackIntervalMax = 20.0;
    // Each pair is a carried kind, used as the index into both drop arrays, and its chance; the
    // count is 1 for each. Kinds left out keep what the saucer already had.
    constexpr std::pair<int32_t, float> kDrops[] = {{Enemy::CARRIED_POWERUP, 0.02f},
                                                    {Enemy::CARRIED_GIFT, 0.02f},
                                                    {8, 0.02f},
                                                    {9, 0.025f},
                                                    {10, 1.0f / 30},
                                                    {15, 0.05f}};
    for (const auto& [kind, chance] : kDrops) {
        saucer.dropChance[size_t(kind)] = chance;
        saucer.dropCount[size_t(kind)] = 1;
    }
}

UfoSaucerChick::UfoSaucerChick()
{
    setPilotSkins(2);
    points = kChickSaucerPoints;
    setPilotTraits(*this);
}

void UfoSaucerChick::local_construct()
{
    UfoSaucer::local_construct();
    // Planet 0 gives 500 health and planet 3 gives 1100.
    setStageHealth(200 * campaignPlace().planet + 500);
}

void UfoSaucerChick::local_attack(const V3& from, int32_t parameter)
{
    // Only attack 0 fires; other numbers, such as a warning's -1, pass without bolts or sound.
    if (parameter != 0) {
        return;
    }
    const SessionWorld* world = SessionWorld::current();
    // Speed follows the zoom: at a zoom of 0.5 the bolts travel at 75 instead of 150. Without a
    // world the factor is 1.
    const float speed = kChickSaucerBoltSpeed * (world ? world->zoomFactor : 1.0f);
    const float base = dropHeading();
    // The bolts leave kPi / 16, or 11.25 degrees, to either side of the drop heading, so 22.5
    // degrees lie between them and nothing flies down the middle.
    for (const float side : {-1.0f, 1.0f}) {
        addRegistered(world ? world->enemyBulletGroup.get() : nullptr, new BulletBolt1, [&](BulletBolt1& bolt) {
            bolt.launchLayered(from, base + side * kChickSaucerBoltSpread, speed, 1.0f, kChickSaucerBoltColour,
                               kChickSaucerBoltFront);
        });
    }
    playNamedSoundAt(u"zap4", from, 0, 0);
}

void UfoSaucerChick::local_onDeath(GameObject* attacker)
{
    UfoSaucer::local_onDeath(attacker);
    ServerOnlyScope scope;
    if (!scope.skip) {
        // The chick is constructed and registered before the call, because server_bailOut expects
        // a pilot that the session already has.
        server_bailOut(*addRegistered(nullptr, new Chick, [](Chick& chick) { chick.construct(); }));
    }
}

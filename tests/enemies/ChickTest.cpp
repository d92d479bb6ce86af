/*
 * Tests the chick and its minion and frozen variants on a server and its client: strength by
 * campaign progress, the push from a hit, facing, and what a kill is worth. Chicks are spawned and
 * hit on the server, and the results are read on both peers after a few frames. The wave or
 * difficulty is set before the spawn, so that the new chick is made under it.
 */
#include <cmath>

#include "support/EnemyPlay.h"
#include "core/MathConstants.h"
#include "enemies/BulletDroppings.h"
#include "enemies/Chick.h"
#include "enemies/ChickFrozen.h"
#include "enemies/ChickMinion.h"
#include "objects/Navigator.h"

namespace {

class Chicks : public EnemyPlay {
protected:
    // Chick is the default type; the variants are named explicitly and get the same construct
    // call.
    template <class T = Chick>
    T* chickAt(const V3& at)
    {
        return spawnAt<T>(at, [](T* chick) { chick->construct(); });
    }
};

struct CampaignCase {
    int32_t wave;
    int32_t health;
    int32_t points;
    // Zero stands for a chance that the test works out itself from the wave.
    float bonusChance;
};

TEST_F(Chicks, HealthPointsAndDropChancesGrowWithPlanetAndProgressOnEveryPeer)
{
    // Health and points rise by 50 for each full ten waves: wave 55 counts five steps, giving 50 +
    // 250 = 300 health and 500 + 250 = 750 points.
    const CampaignCase cases[] = {{0, 50, 500, 1.0f / 60}, {119, 600, 1050, 1.0f / 30}, {55, 300, 750, 0}};
    for (const CampaignCase& c : cases) {
        SCOPED_TRACE(c.wave);
        setWave(c.wave);
        Chick* chick = chickAt(V3(0, 0, 0));
        // The chance follows the exact wave instead of steps of ten. Wave 55 gives 1 / (60 -
        // 13.87), about 1 / 46.1, between the 1 / 60 of wave 0 and the 1 / 30 of wave 119.
        const float chance = c.bonusChance > 0 ? c.bonusChance : 1.0f / (60.0f - 30.0f * 55.0f / 119.0f);
        onEveryCopy(chick, [&](Chick& seen) {
            EXPECT_EQ(seen.health, c.health);
            EXPECT_EQ(seen.points, c.points);
            EXPECT_FLOAT_EQ(seen.dropChance[Enemy::CARRIED_POWERUP], chance);
            EXPECT_FLOAT_EQ(seen.dropChance[Enemy::CARRIED_GIFT], chance);
            EXPECT_FLOAT_EQ(seen.dropChance[5], 1.0f / 30);
            EXPECT_EQ(seen.weakMask, 128);
        });
    }
}

TEST_F(Chicks, AHitPushesTheChickAwayByTheBulletsPushAndItSettlesBack)
{
    BulletDroppings* bullet = spawn<BulletDroppings>(&GameController::enemyBulletGroup, [](BulletDroppings* b) {
        b->launch(V3(0, 0, 0), 0, 0, 1.0f);
    });
    frames(2);
    // Both copies get the factor before the hit, since the push is checked on both.
    onEveryCopy(bullet, [](BulletDroppings& seen) { seen.pushFactor = 2; });
    // The plain push is 10, which the bullet's factor of 2 doubles to 20.
    const std::pair<GameObject*, float> attackers[] = {{shooter, 10}, {bullet, 20}};
    for (const auto& entry : attackers) {
        GameObject* attacker = entry.first;
        const float push = entry.second;
        Chick* chick = chickAt(V3(100, 50, 0));
        // The hit comes from 20 units to the left at the chick's own height, so the whole push
        // goes along x. Its 10 damage leaves the chick alive, as a killed one is not pushed.
        onServer([&] { circleOf(*chick)->damageHost(attacker, 10, 0, false, V3(80, 50, 0)); });
        frames(1);
        onEveryCopy(chick, [&](Chick& seen) {
            EXPECT_NEAR(seen.knockBack.start.x, push, 0.01);
            EXPECT_NEAR(seen.knockBack.start.y, 0, 0.01);
            EXPECT_GT(seen.position.x, 100);
        });
        // The push is an offset that fades out, so the chick ends up back at x = 100.
        frames(20);
        onEveryCopy(chick, [](Chick& seen) {
            EXPECT_NEAR(seen.knockBack.value.x, 0, 1e-4);
            EXPECT_NEAR(seen.position.x, 100, 0.05);
        });
    }
}

TEST_F(Chicks, ALethalHitDoesNotPushTheChick)
{
    Chick* chick = chickAt(V3(0, 0, 0));
    onServer([&] {
        circleOf(*chick)->damageHost(shooter, 1000, 0, false, V3(-20, 0, 0));
        // Read within the same server call, before a later frame can remove the dead chick.
        EXPECT_EQ(chick->knockBack.start.x, 0);
    });
}

TEST_F(Chicks, ChicksFacingTheirHeadingAreTurnedBackAQuarter)
{
    for (int32_t mode : {0, 1, 5, 6, 7}) {
        SCOPED_TRACE(mode);
        Chick* chick = chickAt(V3(0, 0, 0));
        onServer([&] { chick->navigator->setOrientation(mode); });
        frames(2);
        // Modes 5 and 7 turn the sprite back by a quarter: a navigator angle of 0 shows as about
        // -1.571. In the other modes listed the rotation equals the angle.
        const float turn = mode == 5 || mode == 7 ? kHalfPi : 0.0f;
        onEveryCopy(chick, [&](Chick& seen) { EXPECT_NEAR(seen.rotation.z, seen.navigator->angle - turn, 1e-5); });
    }
}

TEST_F(Chicks, AKilledMinionGivesOnePointTimesTheDifficultyAndCountsNoKill)
{
    for (NetRole* role : roles()) {
        controllerOf(*role).difficulty = 1;
    }
    // A copy taken before the spawn, so that a minion counted as spawned or as killed would show
    // up as a difference.
    const Stats before = serverController().waveStats;
    ChickMinion* minion = chickAt<ChickMinion>(V3(0, 0, 0));
    EXPECT_EQ(minion->points, 1);
    hit(*minion, 10000);
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_EQ(playerOf(0, role)->score, 3);
        EXPECT_EQ(playerOf(0, role)->killChain, 0);
        EXPECT_EQ(controllerOf(*role).waveStats.enemiesKilled, before.enemiesKilled);
        EXPECT_EQ(controllerOf(*role).waveStats.enemiesSpawned, before.enemiesSpawned);
    }
}

TEST_F(Chicks, AKilledChickScoresAndCountsAKillOnEveryPeer)
{
    // Wave 10 is one step up, so the chick is worth 500 + 50 = 550.
    setWave(10);
    Chick* chick = chickAt(V3(0, 0, 0));
    const int32_t uid = chick->objectUID;
    hit(*chick, 10000);
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_EQ(playerOf(0, role)->score, 550);
        EXPECT_EQ(playerOf(0, role)->killChain, 1);
        EXPECT_EQ(controllerOf(*role).waveStats.enemiesKilled, 1);
        EXPECT_EQ(role->lookupObject(uid), nullptr);
    }
}

TEST_F(Chicks, AFrozenChickTakesAThousandDamageAndShatters)
{
    ChickFrozen* block = chickAt<ChickFrozen>(V3(0, 0, 0));
    const int32_t uid = block->objectUID;
    // 999 of the 1000 health goes first, so the single point that follows proves the exact limit.
    hit(*block, forTwoPlayers(999));
    frames(2);
    onEveryCopy(block, [](ChickFrozen& seen) { EXPECT_EQ(seen.health, 1); });
    hit(*block, forTwoPlayers(1));
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_EQ(role->lookupObject(uid), nullptr);
        EXPECT_EQ(playerOf(0, role)->score, 1);
    }
}

}  // namespace

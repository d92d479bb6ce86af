#include "LevelBossPlay.h"
#include "enemies/BossCoopA.h"
#include "enemies/BulletForceFieldBlue.h"
#include "enemies/ChickMinion.h"
#include "enemies/ChickenMetalMinion.h"
#include "enemies/CornFireworkMinion.h"
#include "level/EditorEnemyBossCoop.h"
#include "objects/CollectibleGift.h"
#include "objects/CollectiblePowerup.h"
#include "objects/Satellite.h"

namespace {

constexpr int32_t kEarth = 10;

class BossCoopLevel : public LevelBossPlay {
protected:
    // Hits the coop's first circle until its damage stage reaches `stage`.
    void damageToStage(BossCoopA& boss, int32_t stage)
    {
        auto& circle = *static_cast<CollisionCircle*>(boss.collisionCircles.firstChild);
        ASSERT_TRUE(runUntil(
            [&] {
                hit(circle, 3000);
                return boss.damageStage >= stage;
            },
            600));
        frames(2);
    }

    // Per peer: the gifts, power-ups and satellites in play.
    std::vector<std::array<int32_t, 3>> dropsInPlay()
    {
        std::vector<std::array<int32_t, 3>> drops;
        for (NetRole* role : peers()) {
            drops.push_back(
                {countIn<CollectibleGift>(*role), countIn<CollectiblePowerup>(*role), countIn<Satellite>(*role)});
        }
        return drops;
    }
};

TEST_F(BossCoopLevel, TheCoopHatchesItsCycleAlikeOnEveryPeerDropsAtItsStagesAndDies)
{
    BossCoopA* boss = meetBoss<BossCoopA>(kEarth, new EditorEnemyBossCoop);
    ASSERT_NE(boss, nullptr);
    for (NetRole* role : peers()) {
        BossCoopA* seen = copyOn(*role, boss);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->health, 300000);
        EXPECT_EQ(seen->maxHealth, 300000);
        EXPECT_EQ(seen->collisionCircles.countChildren(), 2);
    }

    // 8 s in, six volleys of four chicks a quarter second apart out of its door (the script passes through state 0
    // between volleys and stays in the attack state after the last).
    ASSERT_EQ(bossStates(*boss, 1, int(10 / kStep)), std::vector<int32_t>{BossCoopA::STATE_CHICKS});
    for (NetRole* role : peers()) {
        EXPECT_EQ(childrenOf<ChickMinion>(copyOn(*role, boss)), 24);
    }
    // Then four volleys of two fireworks, eight of four metal chickens and the blue force field, and over again.
    const std::pair<int32_t, std::function<int32_t(NetRole&)>> next[] = {
        {BossCoopA::STATE_FIREWORKS, [&](NetRole& r) { return childrenOf<CornFireworkMinion>(copyOn(r, boss)); }},
        {BossCoopA::STATE_METAL_CHICKENS, [&](NetRole& r) { return childrenOf<ChickenMetalMinion>(copyOn(r, boss)); }},
        {BossCoopA::STATE_FORCE_FIELD, [&](NetRole& r) { return countIn<BulletForceFieldBlue>(r); }},
    };
    const int32_t made[] = {8, 32, 1};
    for (size_t i = 0; i < std::size(next); ++i) {
        ASSERT_EQ(bossStates(*boss, 1, int(12 / kStep)), std::vector<int32_t>{next[i].first});
        frames(2);
        for (NetRole* role : peers()) {
            EXPECT_EQ(next[i].second(*role), made[i]) << next[i].first;
        }
    }
    EXPECT_EQ(bossStates(*boss, 1, int(9 / kStep)), std::vector<int32_t>{BossCoopA::STATE_CHICKS});
    EXPECT_TRUE(drawsAgree());

    // Each new stage drops a gift and a power-up; the second also a satellite.
    std::vector<std::array<int32_t, 3>> before = dropsInPlay();
    damageToStage(*boss, 1);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(dropsInPlay()[i], (std::array<int32_t, 3>{before[i][0] + 1, before[i][1] + 1, before[i][2]}));
    }
    before = dropsInPlay();
    damageToStage(*boss, 2);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(dropsInPlay()[i], (std::array<int32_t, 3>{before[i][0] + 1, before[i][1] + 1, before[i][2] + 1}));
    }

    // The killing hit leaves a satellite and the carried power-up, and takes the enemy bullets with it.
    before = dropsInPlay();
    auto& circle = *static_cast<CollisionCircle*>(boss->collisionCircles.firstChild);
    ASSERT_TRUE(runUntil(
        [&] {
            if (liveIn<BossCoopA>(serverRole()) == nullptr) {
                return true;
            }
            hit(circle, 3000);
            return false;
        },
        1200));
    frames(3);
    for (size_t i = 0; i < before.size(); ++i) {
        NetRole& role = *peers()[i];
        EXPECT_EQ(liveIn<BossCoopA>(role), nullptr);
        EXPECT_EQ(controllerOf(role).enemyBulletGroup->firstChild, nullptr);
        EXPECT_GE(dropsInPlay()[i][2], before[i][2] + 1);
    }
    EXPECT_TRUE(drawsAgree());
    EXPECT_TRUE(clientsHoldWorld());
}

// One hit from full health into the fourth stage drops one gift and one power-up, and no satellite: that comes only
// with a hit that ends in the third stage. The killing hit changes no stage: it leaves a satellite, but no gift.
TEST_F(BossCoopLevel, AHitAcrossStagesDropsOnceAndTheKillingHitChangesNoStage)
{
    BossCoopA* boss = meetBoss<BossCoopA>(kEarth, new EditorEnemyBossCoop);
    ASSERT_NE(boss, nullptr);
    auto& circle = *static_cast<CollisionCircle*>(boss->collisionCircles.firstChild);
    std::vector<std::array<int32_t, 3>> before = dropsInPlay();
    hit(circle, 200000);
    frames(2);
    ASSERT_EQ(boss->damageStage, 3);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(dropsInPlay()[i], (std::array<int32_t, 3>{before[i][0] + 1, before[i][1] + 1, before[i][2]}));
    }

    before = dropsInPlay();
    hit(circle, 300000);
    frames(3);
    ASSERT_EQ(liveIn<BossCoopA>(serverRole()), nullptr);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(dropsInPlay()[i][0], before[i][0]);
        EXPECT_EQ(dropsInPlay()[i][2], before[i][2] + 1);
    }
}

}  // namespace

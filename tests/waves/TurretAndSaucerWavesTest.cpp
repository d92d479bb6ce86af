#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WaveSession.h"
#include "base/MissionTally.h"
#include "enemies/Chaingun.h"
#include "enemies/UfoSaucerAlien.h"
#include "waves/Wave.h"

namespace {

// What a wave builds (live objects of each class right after it was made, on every peer) and how many of them
// count for the wave.
struct TurretWaveBuild {
    int32_t wave;
    std::vector<std::pair<std::u16string, int32_t>> objects;
    int32_t counted;
    // Whether the barriers must be shot too: columns of barriers alone can hold every place of a wave open.
    bool shootBarriers = false;
};

class TurretAndSaucerWaves : public WaveSession {
protected:
    // Kills (as a hit would) every secondary enemy in play on the server.
    void killBarriersInPlay()
    {
        std::vector<int32_t> ids;
        for (const auto& [uid, object] : serverRole().objects) {
            auto* enemy = dynamic_cast<Enemy*>(object);
            if (enemy && enemy->isSecondary && !enemy->intangible && enemy->collisionCircles.firstChild) {
                ids.push_back(uid);
            }
        }
        for (int32_t id : ids) {
            if (auto* enemy = dynamic_cast<Enemy*>(serverRole().lookupObject(id))) {
                kill(*enemy);
            }
        }
    }
};

TEST_F(TurretAndSaucerWaves, EachWaveBuildsItsFormationAlikeOnEveryPeerAndEndsWhenEverythingIsShot)
{
    const TurretWaveBuild builds[] = {
        {21,
         {{u"Chaingun", 1},
          {u"EnemyDummy", 1},
          {u"HelperPath", 3},
          {u"GroupDelay", 3},
          {u"Chick", 12},
          {u"Chicken", 12}},
         25},
        {43,
         {{u"UfoSaucerAlien", 5},
          {u"Chick", 48},
          {u"Chicken", 36},
          {u"ChickenPilot", 36},
          {u"Barrier5A3", 16},
          {u"EnemyGroup", 48},
          {u"GroupFirstN", 4},
          {u"HelperPath", 4}},
         125},
        {46,
         {{u"Chaingun", 2},
          {u"EnemyDummy", 7},
          {u"GroupDelay", 6},
          {u"Barrier5A1", 16},
          {u"Barrier5A2", 20},
          {u"Barrier5A3", 24}},
         2},
        {61, {{u"GroupDelay", 1}, {u"Chick", 15}, {u"UfoSaucerChicken", 15}}, 30},
        // The shields count for nothing.
        {67,
         {{u"UfoSaucerChicken", 3}, {u"ChickenPilot", 3}, {u"Chicken", 3}, {u"Chick", 3}, {u"BubbleShield", 11}},
         12},
        {62,
         {{u"Chaingun", 3},
          {u"HelperPath", 4},
          {u"GroupFirstN", 1},
          {u"EnemyGroup", 5},
          {u"GroupDelay", 20},
          {u"Chick", 80}},
         83},
        // The three saucers sit in the three shells of the top lane, and count as enemies of their own.
        {65,
         {{u"EnemyDummy", 1},
          {u"GroupDelay", 4},
          {u"Chick", 96},
          {u"Chicken", 24},
          {u"ChickenPilot", 6},
          {u"EggshellVariant", 3},
          {u"UfoSaucerChick", 3}},
         132},
        {112, {{u"EnemyDummy", 1}, {u"HelperPath", 4}, {u"EggshellVariant", 32}, {u"UfoSaucerAlien", 12}}, 44},
        {117, {{u"Chaingun", 4}, {u"Barrier5A1", 4}, {u"Barrier5A2", 8}, {u"Barrier5A3", 8}}, 4},
        {8,
         {{u"HelperPath", 1},
          {u"GroupFirstN", 1},
          {u"EnemyGroup", 2},
          {u"HelperGrid", 2},
          {u"Barrier5A1", 14},
          {u"Chick", 22},
          {u"Chicken", 20}},
         42},
        {116, {{u"HelperGrid", 2}, {u"Barrier5A3", 16}, {u"Chick", 16}, {u"UfoSaucerChick", 16}, {u"Chicken", 32}}, 64},
        {10, {{u"HelperGrid", 2}, {u"UfoSaucerChick", 2}, {u"Barrier5A2", 8}, {u"Chicken", 22}, {u"Chick", 58}}, 82},
        {23, {{u"GroupSpawner", 1}, {u"UfoSaucerChick", 4}, {u"Chicken", 16}, {u"Chick", 12}}, 32},
        {26,
         {{u"Chick", 75},
          {u"Chicken", 60},
          {u"UfoSaucerChicken", 9},
          {u"EnemyGroup", 36},
          {u"GroupDelay", 3},
          {u"GroupFirstN", 1}},
         144},
        {28,
         {{u"HelperPath", 1},
          {u"GroupFirstN", 1},
          {u"EnemyGroup", 13},
          {u"Chicken", 36},
          {u"UfoSaucerChick", 6},
          {u"Chick", 18},
          {u"Barrier5A1", 8},
          {u"Barrier5A2", 8},
          {u"Barrier5A3", 8}},
         60,
         true},
        {97,
         {{u"HelperPath", 1}, {u"Barrier5A3", 4}, {u"HelperGrid", 1}, {u"ChickenMetal", 18}, {u"UfoSaucerAlien", 1}},
         19},
        {98, {{u"Portal", 4}, {u"Chick", 15}, {u"Chicken", 15}, {u"UfoSaucerChicken", 10}, {u"GroupDelay", 4}}, 40},
        // Each saucer's sphere and fence go with it.
        {83,
         {{u"UfoSaucerChick", 12}, {u"BarrierSphere", 12}, {u"Fence", 12}, {u"EnemyGroup", 15}, {u"GroupFirstN", 1}},
         12},
    };
    for (const TurretWaveBuild& build : builds) {
        SCOPED_TRACE(build.wave);
        startGame(1);
        ASSERT_TRUE(playWave(build.wave));
        expectBuilt(build.objects, build.counted);
        const size_t sweeps = size_t(MissionTally::kFirstBonus + PlayerInfo::BONUS_CLEAN_SWEEP);
        const int32_t sweepsBefore = serverController().tallyCurrent.counters[sweeps];
        if (build.shootBarriers) {
            frames(120);
            killBarriersInPlay();
        }
        ASSERT_TRUE(clearWave());
        // Wrecks and pilots that bail out are enemies of the wave too; a wreck made out of view (a saucer shot
        // before it flew in) goes unshot, and the wave is then no clean sweep.
        const auto& stats = serverController().waveStats;
        EXPECT_GE(stats.enemiesKilled, build.counted);
        EXPECT_EQ(controllerOf(client()).waveStats.enemiesKilled, stats.enemiesKilled);
        const bool swept =
            serverController().getCurrentWave()->cleanSweepEligible && stats.enemiesKilled == stats.enemiesSpawned;
        EXPECT_EQ(serverController().tallyCurrent.counters[sweeps] - sweepsBefore, swept ? 1 : 0);
        ASSERT_TRUE(runToState(GameController::State::STATE_WAVE_SETUP));
        endGame();
    }
}

TEST_F(TurretAndSaucerWaves, TheVendorSaucersWarnThenFireInTurnFromLeftToRight)
{
    startGame(1);
    ASSERT_TRUE(playWave(43));
    std::vector<UfoSaucerAlien*> saucers;
    for (Enemy* enemy : enemiesInPlay(serverRole())) {
        if (auto* saucer = dynamic_cast<UfoSaucerAlien*>(enemy)) {
            saucers.push_back(saucer);
        }
    }
    // In the order they were made, from left to right.
    std::sort(saucers.begin(), saucers.end(), [](Enemy* a, Enemy* b) { return a->objectUID < b->objectUID; });
    ASSERT_EQ(saucers.size(), 5u);
    // After the 2 s descent each saucer holds its post in a line across the upper half.
    frames(150);
    const WorldRect visible = serverController().getVisibleRect();
    const float w = visible.right - visible.left;
    const float h = visible.top - visible.bottom;
    for (size_t i = 0; i < saucers.size(); ++i) {
        EXPECT_NEAR(saucers[i]->navigator->position.x, -0.45f * w + 0.225f * w * float(i), 1.0f);
        EXPECT_NEAR(saucers[i]->navigator->position.y, 0.35f * h, 1.0f);
    }
    endGame();
}

TEST_F(TurretAndSaucerWaves, TheFourChaingunsTurnTheStarfieldToTheNextCornerEveryThreeSeconds)
{
    startGame(1);
    ASSERT_TRUE(playWave(117));
    // The angles travel as 16-bit floats. A new corner every 3 s.
    const WorldRect r = serverController().getVisibleRect();
    const float corners[] = {std::atan2(r.top, r.right), std::atan2(r.top, r.left), std::atan2(r.bottom, r.left),
                             std::atan2(r.bottom, r.right)};
    for (const float corner : corners) {
        SCOPED_TRACE(corner);
        ASSERT_TRUE(runUntil(
            [&] {
                return std::fabs(InterpolatedValue::wrapAngle(serverController().starfieldDirection.target) -
                                 InterpolatedValue::wrapAngle(corner)) < 5e-3;
            },
            200));
    }
    frames(2);
    EXPECT_NEAR(InterpolatedValue::wrapAngle(controllerOf(client()).starfieldDirection.target),
                InterpolatedValue::wrapAngle(corners[3]), 1e-2);
    endGame();
}

}  // namespace

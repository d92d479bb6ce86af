#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WaveSession.h"
#include "appdata/Global.h"
#include "base/CollisionCircle.h"
#include "effects/WarningStrip.h"
#include "language/TextIds.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorLevel.h"
#include "level/HelperCollisionCircle.h"
#include "level/LevelFile.h"
#include "support/FatalMessage.h"
#include "support/SampleLevel.h"
#include "waves/PlanetData.h"
#include "waves/Wave.h"

namespace {

using State = GameController::State;

class LevelFileWaves : public WaveSession {
protected:
    // The sample level as planet `planet`'s level, with collision circles at the level points given.
    void mountSampleLevel(int32_t planet, const std::vector<std::pair<V3, float>>& circles = {})
    {
        std::unique_ptr<EditorLevel> level(SampleLevel::build());
        int32_t uid = kFirstCircleUID;
        for (const auto& [at, radius] : circles) {
            auto* circle = new EditorCollisionCircle;
            circle->editorObjectUID = uid++;
            circle->position = at;
            circle->circleRadius = radius;
            level->collisionList->addChild(circle);
        }
        SampleLevel::mountAs(PlanetData::getLevelFileName(planet), LevelFile::write(*level),
                             folder.path / "levels.wad");
    }

    static int32_t helpersIn(NetRole& role)
    {
        int32_t count = 0;
        for (BasicLink* child = controllerOf(role).levelObjectGroup->firstChild; child; child = child->next) {
            count += dynamic_cast<HelperCollisionCircle*>(static_cast<VyrBase*>(child)) ? 1 : 0;
        }
        return count;
    }

    // The zone banners a client shows.
    static int32_t countBanners(NetRole& role)
    {
        int32_t count = 0;
        for (BasicLink* child = controllerOf(role).particleGroup->firstChild; child; child = child->next) {
            count += dynamic_cast<WarningStrip*>(static_cast<VyrBase*>(child)) ? 1 : 0;
        }
        return count;
    }

    static constexpr int32_t kFirstCircleUID = 100;
};

// The earth's grid: 44 places a wave, held by 4 row groups under 2 plain groups, each place flown in and glued
// to its knot; the occupants of each wave as its table says (empty places are dummies).
TEST_F(LevelFileWaves, EachEarthWaveFillsTheFortyFourPlacesOfItsGrid)
{
    const std::vector<std::pair<int32_t, std::vector<std::pair<std::u16string, int32_t>>>> waves = {
        {100, {{u"Chicken", 22}, {u"Chick", 22}}},
        {101, {{u"ChickenMetal", 11}, {u"ChickenPilot", 11}, {u"Chicken", 22}}},
        // Gaps around the two safes of the bottom row.
        {104, {{u"Safebox", 2}, {u"EnemyDummy", 6}, {u"ChickenMetal", 36}}},
        // Every place a shell, each row's shells holding that row's kind.
        {105,
         {{u"EggshellVariant", 44},
          {u"Chicken", 11},
          {u"ChickenPilot", 11},
          {u"ChickenMetal", 11},
          {u"UfoSaucerChicken", 11}}},
        {108,
         {{u"Chaingun", 1},
          {u"Astronaut", 2},
          {u"Safebox", 2},
          {u"UfoSaucerChick", 4},
          {u"Chick", 22},
          {u"EnemyDummy", 13}}},
    };
    for (const auto& [wave, occupants] : waves) {
        SCOPED_TRACE(wave);
        startGame(1);
        ASSERT_TRUE(playWave(wave));
        std::vector<std::pair<std::u16string, int32_t>> objects = occupants;
        objects.insert(objects.end(), {{u"HelperGrid", 1},
                                       {u"GroupDelay", 4},
                                       {u"EnemyGroup", 2},
                                       {u"NavGotoBezier", 44},
                                       {u"NavGlueToGrid", 44}});
        expectBuilt(objects, serverController().waveStats.enemiesSpawned);
        // The bottom row rises first.
        frames(90);
        int32_t rising = 0;
        for (Enemy* enemy : enemiesInPlay(serverRole())) {
            rising += enemy->position.y < 0 ? 1 : 0;
        }
        EXPECT_GT(rising, 0);
        endGame();
    }
}

TEST_F(LevelFileWaves, TheTenthEarthWaveBuildsNoGridAndTheFirstMarksTheDangerZone)
{
    startGame(1);
    ASSERT_TRUE(introduceWave(109));
    EXPECT_TRUE(serverController().getCurrentWave()->isBossWave);
    EXPECT_EQ(serverController().getCurrentWave()->titleTextId, TXT_WAVEBOSSEARTH);
    // Without its boss the wave has nothing to fight and is over at once; it never makes a grid.
    int32_t grids = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            grids += census(serverRole())[u"HelperGrid"];
            return serverController().wave != 109;
        },
        600));
    EXPECT_EQ(grids, 0);
    endGame();
    startGame(1);
    ASSERT_TRUE(introduceWave(100));
    EXPECT_EQ(countBanners(client()), 1);
}

// A level planet's tenth wave is named after its boss and plays the boss music; the storm's second wave ends
// the wind howl with the planet's music once it is created.
TEST_F(LevelFileWaves, TheLevelWavesIntroNamesTheBossAndTheStormsSecondWaveBringsItsMusic)
{
    const struct {
        int32_t wave;
        int32_t title;
        bool boss;
        int32_t music;
    } cases[] = {
        {39, TXT_WAVEBOSSWATER, true, Wave::kBossMusic},
        {59, TXT_WAVEBOSSCAVE, true, Wave::kBossMusic},
        {79, TXT_WAVEBOSSSTORM, true, Wave::kBossMusic},
        {71, 0, false, 0},
        {33, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        startGame(1);
        ASSERT_TRUE(introduceWave(c.wave));
        for (NetRole* role : peers()) {
            const Wave& wave = *controllerOf(*role).getCurrentWave();
            EXPECT_EQ(wave.titleTextId, c.title);
            EXPECT_EQ(wave.isBossWave, c.boss);
            EXPECT_EQ(wave.music, c.music);
        }
        endGame();
    }
    // The wind howl that opens the chapter plays until the wave is created.
    startGame(1);
    ASSERT_TRUE(introduceWave(71));
    onServer([&] { serverController().setMusic(PlanetData::MUSIC_WIND_HOWL); });
    ASSERT_TRUE(runToState(State::STATE_WAVE_CREATION));
    for (NetRole* role : peers()) {
        EXPECT_EQ(controllerOf(*role).music, PlanetData::getPlanetMusic(7));
    }
}

// The level's collision circles come into play as obstacles while the level camera sees them, once each, on
// every peer; a circle out of view stays out.
TEST_F(LevelFileWaves, ALevelsCollisionCircleInViewBecomesAnObstacleOnceOnEveryPeer)
{
    constexpr int32_t kLevelPlanet = 3;
    global->profileManager.getCurrentProfile().startingPlanet = kLevelPlanet + 1;
    mountSampleLevel(kLevelPlanet, {{V3(SampleLevel::kNodeX[1], SampleLevel::kRailY, 0), 40},
                                    {V3(SampleLevel::kNodeX[1], SampleLevel::kRailY + 5000, 0), 40}});
    startGame(1);
    ASSERT_TRUE(runToState(State::STATE_WAVE_IN_PROGRESS));
    frames(30);
    const EditorLevel& level = *serverController().getLevel();
    auto* inView =
        static_cast<EditorCollisionCircle*>(EditorLevel::findEditorObjectByUID(level.collisionList, kFirstCircleUID));
    auto* outOfView = static_cast<EditorCollisionCircle*>(
        EditorLevel::findEditorObjectByUID(level.collisionList, kFirstCircleUID + 1));
    ASSERT_NE(inView->inGameCircle.get(), nullptr);
    EXPECT_EQ(outOfView->inGameCircle.get(), nullptr);
    auto* helper = dynamic_cast<HelperCollisionCircle*>(inView->inGameCircle.get());
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->definition(), inView);
    const auto* circle = static_cast<CollisionCircle*>(static_cast<VyrBase*>(helper->collisionCircles.firstChild));
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->isObstacle);
    EXPECT_FLOAT_EQ(circle->baseRadius, 40);
    frames(30);
    for (NetRole* role : peers()) {
        EXPECT_EQ(helpersIn(*role), 1);
    }
    EXPECT_TRUE(clientsHoldWorld());
    // Outside a registration window the circle's helper is refused under the wave's tick.
    onServer([&] {
        inView->inGameCircle.set(nullptr);
        THEROLE->bAllowNewObjectRegistations = false;
        auto* wave = static_cast<Wave*>(serverController().currentWave.get());
        const std::u16string message = fatalMessage([&] { wave->tick(0, 0); });
        THEROLE->bAllowNewObjectRegistations = true;
        EXPECT_NE(message.find(u"Function: WavePrefab::tick()"), std::u16string::npos) << wideToUtf8(message);
    });
}

// A circle in play whose level entry goes (its level torn down while the helper lives) is taken out of play
// by the server on every peer instead of reading the gone entry.
TEST_F(LevelFileWaves, ALevelsCollisionCircleWhoseEntryGoesLeavesPlayOnEveryPeer)
{
    constexpr int32_t kLevelPlanet = 3;
    global->profileManager.getCurrentProfile().startingPlanet = kLevelPlanet + 1;
    mountSampleLevel(kLevelPlanet, {{V3(SampleLevel::kNodeX[1], SampleLevel::kRailY, 0), 40}});
    startGame(1);
    ASSERT_TRUE(runToState(State::STATE_WAVE_IN_PROGRESS));
    frames(30);
    const EditorLevel& level = *serverController().getLevel();
    auto* entry =
        static_cast<EditorCollisionCircle*>(EditorLevel::findEditorObjectByUID(level.collisionList, kFirstCircleUID));
    auto* helper = dynamic_cast<HelperCollisionCircle*>(entry->inGameCircle.get());
    ASSERT_NE(helper, nullptr);
    onServer([&] { entry->destroy(); });
    EXPECT_EQ(helper->definition(), nullptr);
    frames(10);
    for (NetRole* role : peers()) {
        EXPECT_EQ(helpersIn(*role), 0);
    }
}

}  // namespace

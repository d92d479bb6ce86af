#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "WaveSession.h"
#include "base/MissionTally.h"
#include "effects/BezierPathPoints.h"
#include "enemies/Barrier5A3.h"
#include "enemies/BarrierBase.h"
#include "enemies/Chaingun.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenMetal.h"
#include "enemies/EnemyDummy.h"
#include "enemies/UfoSaucerAlien.h"
#include "objects/GroupDelay.h"
#include "objects/HelperPath.h"
#include "objects/NavFigureEight.h"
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
    // The objects of a class in the server's world, in the order they were made.
    template <class T>
    std::vector<T*> madeInOrder()
    {
        std::vector<T*> found;
        for (const auto& [uid, object] : serverRole().objects) {
            if (object->getClass() == &T::classRecord) {
                found.push_back(static_cast<T*>(object));
            }
        }
        std::sort(found.begin(), found.end(), [](T* a, T* b) { return a->objectUID < b->objectUID; });
        return found;
    }

    // Whether the enemy plays in the server's enemy layer, not held back in a group's holding node (directly or
    // inside a group that waits there).
    bool inPlay(const VyrBase& object)
    {
        const VyrBase* node = &object;
        while (node->getParent() && node != serverController().enemyGroup) {
            node = node->getParent();
        }
        return node == serverController().enemyGroup;
    }

    // Where an enemy was on each frame it was in play (released and not yet removed), by frame.
    struct Track {
        int32_t uid;
        std::vector<std::pair<int, V3>> seen;
    };
    // Runs the frames, recording each enemy of the list on every frame it is in play on the server.
    std::vector<Track> track(const std::vector<Enemy*>& enemies, int count,
                             const std::function<V3(const Enemy&)>& where)
    {
        std::vector<Track> tracks;
        for (Enemy* enemy : enemies) {
            tracks.push_back({enemy->objectUID, {}});
        }
        for (int f = 0; f < count; ++f) {
            frame();
            for (Track& t : tracks) {
                auto* enemy = dynamic_cast<Enemy*>(serverRole().lookupObject(t.uid));
                if (enemy && inPlay(*enemy) && !enemy->bPendingDelete) {
                    t.seen.emplace_back(f, where(*enemy));
                }
            }
        }
        return tracks;
    }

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

TEST_F(TurretAndSaucerWaves, TheWeavingChicksPassAboveAndBelowTheTurretsInFourStaggeredStreams)
{
    // The second chick of the first group's first stream and the first chicks of its other streams: which side of
    // the first turret its path starts (-1 below, +1 above), how far it passes from the turrets (past h / 8), and
    // when it comes after the group's first chick.
    struct Stream {
        size_t chick;
        float side;
        float gapBeyond;
        double releasedAfter;
    };
    const Stream streams[] = {{4, -1, 50, 0.15}, {1, -1, 0, 0.3}, {8, 1, 0, 1.5}, {12, 1, 50, 1.65}};
    startGame(1);
    ASSERT_TRUE(introduceWave(62) && runToState(GameController::State::STATE_WAVE_CREATION));
    const WorldRect visible = serverController().getVisibleRect();
    const float w = visible.right - visible.left;
    const float h = visible.top - visible.bottom;
    const float row = 0.175f * h;
    const float turretX[] = {-0.333f * w, 0.0f, 0.333f * w};
    const std::vector<Chick*> chicks = madeInOrder<Chick>();
    const std::vector<Chaingun*> turrets = madeInOrder<Chaingun>();
    ASSERT_EQ(chicks.size(), 80u);
    ASSERT_EQ(turrets.size(), 3u);
    std::vector<Enemy*> followed;
    for (const Stream& stream : streams) {
        followed.push_back(chicks[stream.chick]);
    }
    const std::vector<Track> tracks =
        track(followed, 720, [](const Enemy& enemy) { return enemy.navigator->position; });
    // The turrets came down to their row, a third of the width apart.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(turrets[i]->navigator->position.x, turretX[i], 1.0f) << i;
        EXPECT_NEAR(turrets[i]->navigator->position.y, row, 1.0f) << i;
    }
    ASSERT_FALSE(tracks[0].seen.empty());
    // The group's first chick comes as the wave is made, before the tracking starts. Each release may come a
    // frame after its time.
    const int firstRelease = tracks[0].seen.front().first - int(streams[0].releasedAfter * 60);
    for (size_t n = 0; n < std::size(streams); ++n) {
        SCOPED_TRACE(n);
        const Stream& stream = streams[n];
        const auto& seen = tracks[n].seen;
        ASSERT_FALSE(seen.empty());
        EXPECT_NEAR(seen.front().first - firstRelease, stream.releasedAfter * 60, 2.0);
        // Four seconds from just outside the left edge at the turrets' height to just outside the right edge.
        EXPECT_NEAR(seen.back().first - seen.front().first, 240, 2);
        ASSERT_GT(seen.size(), 2u);
        EXPECT_NEAR(seen[1].second.x, -0.55f * w, 8.0f);
        EXPECT_NEAR(seen[1].second.y, row, 8.0f);
        EXPECT_NEAR(seen.back().second.x, 0.55f * w, 5.0f);
        EXPECT_NEAR(seen.back().second.y, row, 2.0f);
        // Alternately on either side of the turrets.
        for (size_t i = 0; i < 3; ++i) {
            const auto nearest = std::min_element(seen.begin(), seen.end(), [&](const auto& a, const auto& b) {
                return std::fabs(a.second.x - turretX[i]) < std::fabs(b.second.x - turretX[i]);
            });
            const float side = i == 1 ? -stream.side : stream.side;
            EXPECT_NEAR(nearest->second.y, row + side * (h / 8 + stream.gapBeyond), 2.0f) << i;
        }
    }
    endGame();
}

TEST_F(TurretAndSaucerWaves, TheHighwaysLanesCrossAtTheirHeightsAndSpeedsAndReleaseAtTheirIntervals)
{
    // Lane by lane: its depth below the top edge, its speed, and the interval between its members.
    struct Lane {
        float depth;
        float speed;
        double interval;
    };
    const Lane lanes[] = {{100, 50, 16.0}, {150, 100, 8.0}, {210, 200, 2.0}, {280, 400, 0.5}};
    startGame(1);
    ASSERT_TRUE(introduceWave(65) && runToState(GameController::State::STATE_WAVE_CREATION));
    const WorldRect visible = serverController().getVisibleRect();
    const float w = visible.right - visible.left;
    const float h = visible.top - visible.bottom;
    const std::vector<GroupDelay*> groups = madeInOrder<GroupDelay>();
    const std::vector<EnemyDummy*> anchors = madeInOrder<EnemyDummy>();
    ASSERT_EQ(groups.size(), 4u);
    ASSERT_EQ(anchors.size(), 1u);
    // The first two members of each lane, in the order they were made.
    std::vector<Enemy*> followed;
    for (GroupDelay* group : groups) {
        std::vector<Enemy*> members;
        for (const auto& [uid, object] : serverRole().objects) {
            auto* enemy = dynamic_cast<Enemy*>(object);
            if (enemy && (enemy->getParent() == group || enemy->getParent() == group->holding.get())) {
                members.push_back(enemy);
            }
        }
        std::sort(members.begin(), members.end(), [](Enemy* a, Enemy* b) { return a->objectUID < b->objectUID; });
        ASSERT_GE(members.size(), 2u);
        followed.push_back(members[0]);
        followed.push_back(members[1]);
    }
    // Positions on the swaying anchor's own axes, where the lanes run straight.
    EnemyDummy* anchor = anchors[0];
    const std::vector<Track> tracks = track(followed, 17 * 60, [anchor](const Enemy& enemy) {
        const V3 d = enemy.navigator->position - anchor->navigator->position;
        const float c = std::cos(anchor->navigator->angle);
        const float s = std::sin(anchor->navigator->angle);
        return V3(c * d.x + s * d.y, c * d.y - s * d.x, 0);
    });
    for (size_t l = 0; l < std::size(lanes); ++l) {
        SCOPED_TRACE(l);
        const Track& first = tracks[2 * l];
        const Track& second = tracks[2 * l + 1];
        // Every lane sends its first member as the wave is made; the next comes one interval later (a frame at
        // most beyond it).
        ASSERT_FALSE(first.seen.empty());
        EXPECT_EQ(first.seen.front().first, 0);
        ASSERT_GT(second.seen.size(), 31u);
        EXPECT_NEAR(second.seen.front().first, lanes[l].interval * 60, 2.0);
        // From just outside the left edge along the lane's height, at the lane's speed.
        const V3 entry = second.seen[1].second;
        const V3 halfSecond = second.seen[31].second;
        EXPECT_NEAR(entry.x, -0.6f * w, lanes[l].speed / 30 + 2);
        EXPECT_NEAR(entry.y, h / 2 - lanes[l].depth, 1.0f);
        EXPECT_NEAR(halfSecond.x - entry.x, lanes[l].speed / 2, 2.0f);
        EXPECT_NEAR(halfSecond.y, h / 2 - lanes[l].depth, 1.0f);
    }
    endGame();
}

// The marching block: its path zigzags right, down, left, down from a quarter of the view's height and loops; its
// rows wear the metal frames 28, 32 and 36 with face 3; the four shelters fly down in 3 s to a row a quarter of the
// height below the centre; the saucer waits 3 s beyond the left edge, then crosses along the top at 100 a second.
TEST_F(TurretAndSaucerWaves, TheMarchingBlockZigzagsAboveItsSheltersWhileTheSaucerCrossesTheTop)
{
    startGame(1);
    ASSERT_TRUE(playWave(97));
    const auto [w, h] = visibleSize();

    const std::vector<HelperPath*> paths = madeInOrder<HelperPath>();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(paths[0]->bLooping);
    const float corners[][2] = {{-50, 0},   {50, 0},   {50, -40},  {-50, -40},
                                {-50, -80}, {50, -80}, {50, -120}, {-50, -120}};
    ASSERT_EQ(paths[0]->path.segmentCount(), int32_t(std::size(corners)));
    const BezierPathPoints* segment = paths[0]->path.firstSegment();
    for (const auto& corner : corners) {
        SCOPED_TRACE(corner[1]);
        EXPECT_NEAR(segment->pointAt(0).x, corner[0], 1e-3f);
        EXPECT_NEAR(segment->pointAt(0).y, h / 4 + corner[1], 1e-3f);
        segment = segment->nextSegment();
    }

    const std::vector<ChickenMetal*> block = madeInOrder<ChickenMetal>();
    ASSERT_EQ(block.size(), 18u);
    for (size_t i = 0; i < block.size(); ++i) {
        EXPECT_EQ(block[i]->bodyKind, Chicken::BODY_METAL) << i;
        EXPECT_EQ(block[i]->bodyFrame, 28 + 4 * int32_t(i / 6)) << i;
        EXPECT_EQ(block[i]->faceKind, 3) << i;
    }

    UfoSaucerAlien* saucer = madeInOrder<UfoSaucerAlien>().front();
    const float topLane = 0.37375f * h;
    frames(int(2.5 / kStep));
    EXPECT_NEAR(saucer->navigator->position.x, -0.55f * w, 1.0f);
    EXPECT_NEAR(saucer->navigator->position.y, topLane, 1.0f);
    const float waitingAt = -0.55f * w;
    ASSERT_TRUE(runUntil([&] { return saucer->navigator->position.x > waitingAt + 1; }, int(1.5 / kStep)));
    const float startX = saucer->navigator->position.x;
    frames(int(1 / kStep));
    EXPECT_NEAR(saucer->navigator->position.x - startX, 100, 3.0f);
    EXPECT_NEAR(saucer->navigator->position.y, topLane, 1.0f);

    const std::vector<Barrier5A3*> shelters = madeInOrder<Barrier5A3>();
    ASSERT_EQ(shelters.size(), 4u);
    for (size_t i = 0; i < shelters.size(); ++i) {
        EXPECT_NEAR(shelters[i]->navigator->position.x, -0.3f * w + 0.2f * w * float(i), 1.0f) << i;
        EXPECT_NEAR(shelters[i]->navigator->position.y, -h / 4, 1.0f) << i;
        EXPECT_TRUE(shelters[i]->isSecondary) << i;
    }
    endGame();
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

TEST_F(TurretAndSaucerWaves, EachVendorRowMakesItsObjectsBeforeTheirFigureEights)
{
    startGame(1);
    ASSERT_TRUE(playWave(43));
    // Vendors ('v') and their figure eights ('8') in the order they were made.
    std::vector<std::pair<int32_t, char>> made;
    for (const auto& [uid, object] : serverRole().objects) {
        if (dynamic_cast<NavFigureEight*>(object)) {
            made.emplace_back(object->objectUID, '8');
        } else if (dynamic_cast<Chick*>(object) || dynamic_cast<Chicken*>(object) ||
                   dynamic_cast<BarrierBase*>(object)) {
            made.emplace_back(object->objectUID, 'v');
        }
    }
    std::sort(made.begin(), made.end());
    std::string order;
    for (const auto& entry : made) {
        order += entry.second;
    }
    // Lane by lane, row by row: the row's three objects (two in the barrier rows 4 and 8), then their eights.
    std::string lane;
    for (int32_t v = 0; v < 12; ++v) {
        lane += v == 4 || v == 8 ? "vv88" : "vvv888";
    }
    EXPECT_EQ(order, lane + lane + lane + lane);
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

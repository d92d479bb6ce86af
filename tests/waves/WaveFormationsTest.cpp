#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "WaveSession.h"
#include "base/CollisionCircle.h"
#include "base/MissionTally.h"
#include "base/SessionTexts.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "effects/WarningStrip.h"
#include "enemies/Barrier5A1.h"
#include "enemies/BarrierSphere.h"
#include "enemies/BubbleShield.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/CornFirework.h"
#include "enemies/EggshellVariant.h"
#include "enemies/EnemyDummy.h"
#include "enemies/Fence.h"
#include "enemies/FootballFree.h"
#include "enemies/Portal.h"
#include "enemies/SphereShip5.h"
#include "enemies/UfoSaucerChick.h"
#include "media/Skin.h"
#include "media/VyrInput.h"
#include "objects/EnemyGroup.h"
#include "objects/GroupSpawner.h"
#include "objects/HelperGrid.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPathTurning.h"
#include "objects/NavGotoLine.h"
#include "objects/NavStatic.h"
#include "player/PlayerObject.h"
#include "waves/Wave.h"
#include "waves/Wave2SquareSwap.h"
#include "waves/WaveAmphitheatre.h"
#include "waves/WaveBlackHoles.h"
#include "waves/WaveFootballKick.h"
#include "waves/WaveMarchingColumns.h"
#include "waves/WaveSpawnerIntroduction.h"
#include "widgets/TextLabel.h"

namespace {

using State = GameController::State;

// What a wave builds: live objects of each class right after it was made, on every peer.
struct WaveBuild {
    int32_t wave;
    std::vector<std::pair<std::u16string, int32_t>> objects;
    // The enemies that count for the wave (every one of them must die for it to end).
    int32_t counted;
    // The zoom the wave is seen at.
    float zoom = 1.0f;
    // Whether the secondary enemies must be shot too: a queue of them behind one in play keeps the wave open.
    bool shootSecondaries = false;
};

class WaveFormations : public WaveSession {
protected:
    float visibleHeight()
    {
        const WorldRect r = serverController().getVisibleRect();
        return r.top - r.bottom;
    }

    // The enemies of a class in a role's world, in the order they were made.
    template <class T>
    static std::vector<T*> madeInOrder(NetRole& role)
    {
        std::vector<T*> found;
        for (const auto& [uid, object] : role.objects) {
            if (object->getClass() == &T::classRecord) {
                found.push_back(static_cast<T*>(object));
            }
        }
        std::sort(found.begin(), found.end(), [](T* a, T* b) { return a->objectUID < b->objectUID; });
        return found;
    }

    // Every enemy in play on the server is where the first client shows it.
    void expectPeersShowTheSamePlaces()
    {
        for (Enemy* enemy : enemiesInPlay(serverRole())) {
            Enemy* seen = copyOn(client(), enemy);
            ASSERT_NE(seen, nullptr);
            EXPECT_NEAR(seen->navigator->position.x, enemy->navigator->position.x, 2.0f) << enemy->objectUID;
            EXPECT_NEAR(seen->navigator->position.y, enemy->navigator->position.y, 2.0f) << enemy->objectUID;
        }
    }
};

TEST_F(WaveFormations, EachWaveBuildsItsFormationUnderTheSameIdsAndDrawsOnEveryPeerAndEndsWhenItsEnemiesAreGone)
{
    std::vector<WaveBuild> builds = {
        {0,
         {{u"Chick", 24},
          {u"Chicken", 5},
          {u"HelperGrid", 3},
          {u"GroupFirstN", 1},
          {u"GroupDelay", 9},
          {u"EnemyGroup", 6}},
         29},
        {1, {{u"Chick", 16}, {u"Chicken", 16}}, 32},
        {2, {{u"Barrier5A1", 16}, {u"Chicken", 16}, {u"HelperGrid", 1}, {u"HelperPath", 2}, {u"GroupDelay", 6}}, 16},
        {113, {{u"ChickenMetal", 36}, {u"Barrier5B2", 36}}, 36, 1.25f},
        {6, {{u"Chick", 20}, {u"Chicken", 5}, {u"Barrier5A1", 40}, {u"HelperGrid", 5}}, 25},
        {85, {{u"Chick", 72}, {u"Chicken", 18}, {u"Barrier5A3", 60}, {u"HelperGrid", 6}}, 90, 1.25f},
        // Eight of the chickens sit in the eight shells, which count as enemies of their own.
        {13, {{u"Chicken", 48}, {u"EggshellVariant", 8}, {u"HelperGrid", 4}, {u"HelperPath", 1}}, 56},
        {88, {{u"ChickenPilot", 40}, {u"BarrierSphere", 8}, {u"HelperGrid", 4}}, 40, 1.25f},
        {15, {{u"Chicken", 54}, {u"Chick", 54}, {u"HelperPath", 6}, {u"GroupDelay", 3}, {u"EnemyGroup", 36}}, 108},
        {91, {{u"Chicken", 54}, {u"ChickenMetal", 54}, {u"HelperPath", 6}}, 108, 1.25f},
        {90, {{u"Chick", 30}, {u"Chicken", 30}, {u"Barrier5B1", 8}, {u"EnemyDummy", 1}, {u"HelperGrid", 3}}, 60, 1.25f},
        {92, {{u"Chick", 60}, {u"ChickenMetal", 30}, {u"HelperGrid", 10}, {u"EnemyGroup", 20}, {u"GroupDelay", 1}}, 90},
        {93, {{u"ChickenPilot", 48}, {u"GroupDelay", 12}}, 48},
        {86,
         {{u"Chick", 192},
          {u"Chicken", 12},
          {u"EnemyDummy", 6},
          {u"GroupFirstN", 6},
          {u"GroupDelay", 12},
          {u"HelperPath", 1}},
         204},
        {87,
         {{u"Chick", 16},
          {u"Chicken", 8},
          {u"ChickenPilot", 8},
          {u"ChickenMetal", 8},
          {u"Barrier5A3", 12},
          {u"Barrier5A2", 16},
          {u"Barrier5A1", 20},
          {u"HelperPath", 6}},
         40},
        {40, {{u"ChickenPilot", 32}, {u"EnemyDummy", 9}}, 32},
        // The portals count for nothing and go at the wave's end.
        {7, {{u"Portal", 3}, {u"Chick", 15}, {u"Chicken", 15}, {u"GroupDelay", 3}, {u"GroupFirstN", 1}}, 30},
        // The four barrier spheres hold the wave open but count for nothing.
        {80,
         {{u"BarrierSphere", 4},
          {u"ChickenMetal", 8},
          {u"ChickenPilot", 16},
          {u"Chicken", 32},
          {u"Chick", 120},
          {u"GroupDelay", 24},
          {u"GroupFirstN", 4},
          {u"HelperGrid", 1}},
         176},
        {27, {{u"Chicken", 28}, {u"FootballFree", 28}, {u"EnemyGroup", 4}}, 28},
        {111, {{u"Chicken", 54}, {u"FootballFree", 54}, {u"EnemyGroup", 3}}, 54},
        {25,
         {{u"Chick", 36},
          {u"Chicken", 36},
          {u"Barrier5A1", 24},
          {u"HelperGrid", 2},
          {u"EnemyGroup", 4},
          {u"GroupFirstN", 1}},
         72},
        {11, {{u"Chicken", 60}, {u"Chick", 60}, {u"GroupSpawner", 1}, {u"HelperGrid", 2}}, 120},
        {48,
         {{u"Chick", 24}, {u"Chicken", 24}, {u"ChickenPilot", 48}, {u"EggshellVariant", 24}, {u"GroupSpawner", 6}},
         120},
        {66, {{u"Chick", 32}, {u"ChickenPilot", 32}, {u"EggshellVariant", 32}, {u"GroupSpawner", 16}}, 96},
        {12, {{u"Chick", 72}, {u"Chicken", 72}, {u"HelperPath", 12}, {u"GroupDelay", 3}, {u"EnemyGroup", 24}}, 144},
        {96, {{u"ChickenPilot", 72}, {u"ChickenMetal", 72}, {u"HelperPath", 12}}, 144, 1.25f},
        // Six of the chickens sit in the six shells of the top row.
        {20,
         {{u"Chick", 30},
          {u"Chicken", 24},
          {u"EggshellVariant", 6},
          {u"Barrier5A2", 6},
          {u"HelperGrid", 1},
          {u"GroupDelay", 5}},
         60},
        {68,
         {{u"Barrier5A3", 31},
          {u"Chick", 31},
          {u"Chicken", 32},
          {u"EnemyDummy", 1},
          {u"HelperGrid", 1},
          {u"GroupFirstN", 94}},
         63},
        {42, {{u"Chick", 12}, {u"Chicken", 42}, {u"ChickenPilot", 66}, {u"HelperPath", 1}, {u"GroupDelay", 4}}, 120},
        {115,
         {{u"Chick", 30},
          {u"Chicken", 32},
          {u"ChickenPilot", 11},
          {u"ChickenMetal", 7},
          {u"HelperPath", 6},
          {u"EnemyGroup", 32}},
         80},
        {82,
         {{u"Chick", 72}, {u"ChickenPilot", 72}, {u"HelperPath", 12}, {u"GroupDelay", 3}, {u"EnemyGroup", 24}},
         144},
        {81, {{u"SphereShip5", 10}, {u"GroupDelay", 1}}, 10},
        {63, {{u"Chicken", 52}, {u"Chick", 92}, {u"HelperGrid", 6}, {u"EnemyGroup", 6}}, 144},
        // The schools' sizes are drawn: how many enemies they hold is the server's count, which every peer shares.
        {22, {{u"HelperGrid", 10}, {u"EnemyGroup", 20}, {u"GroupDelay", 1}}, -1},
        {5, {{u"Chicken", 96}, {u"Chick", 64}, {u"HelperPath", 5}, {u"GroupDelay", 4}, {u"EnemyGroup", 64}}, 160},
        // The barriers of the safe's fly-by count for nothing; the safe counts. Its empty places' groups go at once.
        {4, {{u"Barrier5B1", 12}, {u"GroupFirstN", 12}, {u"Safebox", 1}, {u"HelperGrid", 1}, {u"Chick", 0}}, 1},
        {44, {{u"Chick", 12}, {u"Chicken", 15}, {u"Barrier5B1", 12}, {u"GroupFirstN", 39}, {u"Safebox", 1}}, 28},
        {114, {{u"ChickenPilot", 12}, {u"ChickenMetal", 15}, {u"Barrier5B2", 12}, {u"Safebox", 1}}, 28},
        {18,
         {{u"Chick", 64}, {u"Chicken", 64}, {u"Bomb", 8}, {u"HelperGrid", 1}, {u"GroupFirstN", 68}},
         136,
         1.0f,
         true},
        {95, {{u"Chicken", 330}, {u"Bomb", 12}, {u"HelperGrid", 1}, {u"GroupFirstN", 114}}, 342, 1.25f, true},
        {60,
         {{u"Barrier5A1", 16},
          {u"Chick", 20},
          {u"Chicken", 22},
          {u"EggshellVariant", 14},
          {u"ChickenPilot", 14},
          {u"Bomb", 1},
          {u"HelperPath", 2},
          {u"GroupFirstN", 2},
          {u"EnemyGroup", 16}},
         71,
         1.0f,
         true},
        {16,
         {{u"Chicken", 28},
          {u"Barrier5A3", 28},
          {u"EnemyDummy", 14},
          {u"Fence", 35},
          {u"HelperGrid", 1},
          {u"GroupDelay", 1},
          {u"EnemyGroup", 35}},
         28},
        {118, {{u"Chick", 29}, {u"Safebox", 4}, {u"Fence", 11}, {u"EnemyDummy", 1}, {u"HelperGrid", 1}}, 33},
        {41, {{u"Astronaut", 4}, {u"Chick", 16}, {u"HelperPath", 3}, {u"GroupDelay", 2}}, 20},
        {110, {{u"Chick", 80}, {u"Astronaut", 2}, {u"GroupDelay", 1}, {u"EnemyGroup", 14}}, 82},
        {17, {{u"Corn", 12}, {u"GroupFirstN", 1}, {u"EnemyGroup", 3}}, 12},
        {47, {{u"CornFirework", 12}, {u"GroupDelay", 1}}, 12},
        // Wave 3's arcs depend on the screen's height: filled in below.
        {3, {{u"HelperPath", 1}, {u"GroupFirstN", 1}, {u"EnemyGroup", WaveAmphitheatre::kArcs}}, 0},
    };
    for (WaveBuild& build : builds) {
        SCOPED_TRACE(build.wave);
        startGame(1);
        ASSERT_TRUE(playWave(build.wave));
        if (build.wave == 3) {
            int32_t chicks = 0;
            int32_t chickens = 0;
            for (int32_t arc = 0; arc < WaveAmphitheatre::kArcs; ++arc) {
                const int32_t n = WaveAmphitheatre::arcCount(WaveAmphitheatre::arcRadius(arc, visibleHeight()));
                (arc % 2 == 0 ? chicks : chickens) += n;
            }
            build.objects.push_back({u"Chick", chicks});
            build.objects.push_back({u"Chicken", chickens});
            build.counted = chicks + chickens;
        }
        if (build.counted < 0) {
            build.counted = serverController().waveStats.enemiesSpawned;
        }
        // Before any enemy attacks, the peers have drawn the same numbers and hold the same objects.
        expectBuilt(build.objects, build.counted);
        for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
            EXPECT_EQ(controllerOf(*role).zoomFactor, build.zoom);
        }
        frames(180);
        expectPeersShowTheSamePlaces();

        const size_t sweeps = size_t(MissionTally::kFirstBonus + PlayerInfo::BONUS_CLEAN_SWEEP);
        const int32_t sweepsBefore = serverController().tallyCurrent.counters[sweeps];
        ASSERT_TRUE(clearWave(build.shootSecondaries));
        for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
            EXPECT_EQ(controllerOf(*role).waveStats.enemiesKilled, build.counted);
        }
        // Every enemy was shot: the waves that offer the clean-sweep bonus gave it.
        const bool eligible = serverController().getCurrentWave()->cleanSweepEligible;
        EXPECT_EQ(serverController().tallyCurrent.counters[sweeps] - sweepsBefore, eligible ? 1 : 0);
        ASSERT_TRUE(runToState(State::STATE_WAVE_SETUP));
        EXPECT_EQ(serverController().wave, build.wave + 1);
        endGame();
    }
}

TEST_F(WaveFormations, TheFirstWavesSquaresComeOneAfterAnotherWithChickensInside)
{
    startGame(1);
    ASSERT_TRUE(playWave(0));
    struct Square {
        size_t enemies;
        int32_t chickens;
        int32_t chickenFrame;
    };
    const Square squares[] = {{4, 0, 0}, {9, 1, 12}, {16, 4, 44}};
    for (const Square& square : squares) {
        SCOPED_TRACE(square.enemies);
        // Long enough for every row of the square to be released and settled on its knot.
        frames(240);
        const std::vector<Enemy*> shown = enemiesInPlay(serverRole());
        ASSERT_EQ(shown.size(), square.enemies);
        int32_t chickens = 0;
        const WorldRect visible = serverController().getVisibleRect();
        for (Enemy* enemy : shown) {
            if (auto* chicken = dynamic_cast<Chicken*>(enemy)) {
                ++chickens;
                EXPECT_EQ(chicken->bodyFrame, square.chickenFrame);
            }
            // On its knot of the grid, in the upper part of the screen.
            EXPECT_GT(enemy->position.y, 0.0f);
            EXPECT_LT(enemy->position.y, visible.top);
            EXPECT_LT(std::fabs(enemy->position.x), visible.right);
        }
        EXPECT_EQ(chickens, square.chickens);
        expectPeersShowTheSamePlaces();
        killEnemiesInPlay();
    }
    EXPECT_TRUE(runToWaveEnd(120));
}

TEST_F(WaveFormations, RectangularLayoutsRiseFromTheirSidesAndTurnAboutTheirSquares)
{
    startGame(1);
    ASSERT_TRUE(playWave(1));
    const float h = visibleHeight();
    const std::vector<Chick*> chicks = madeInOrder<Chick>(serverRole());
    const std::vector<Chicken*> chickens = madeInOrder<Chicken>(serverRole());
    ASSERT_EQ(chicks.size(), 16u);
    ASSERT_EQ(chickens.size(), 16u);
    // Square (column gx, row gy) holds chickens 2s, 2s + 1 and chicks 2s, 2s + 1, s = 2 gx + gy.
    const auto centreOf = [&](size_t square) {
        const float gx = float(square / 2);
        const float gy = float(square % 2);
        return V3(-180 + 120 * gx, 60 - 120 * gy + 0.175f * h, 0);
    };
    frames(20);
    for (size_t i = 0; i < 16; ++i) {
        const float side = centreOf(i / 2).x < 0 ? -1.0f : 1.0f;
        for (Enemy* enemy : {static_cast<Enemy*>(chickens[i]), static_cast<Enemy*>(chicks[i])}) {
            EXPECT_GT(enemy->position.x * side, 0.0f) << i;
            EXPECT_LT(enemy->position.y, -0.1f * h) << i;
        }
    }
    // Once in place, each enemy stays on its square's circuit: between the middle of a side and a corner.
    for (int check = 0; check < 4; ++check) {
        frames(check == 0 ? 180 : 37);
        for (size_t i = 0; i < 16; ++i) {
            for (Enemy* enemy : {static_cast<Enemy*>(chickens[i]), static_cast<Enemy*>(chicks[i])}) {
                const V3 d = enemy->navigator->position - centreOf(i / 2);
                const float r = std::sqrt(d.x * d.x + d.y * d.y);
                EXPECT_GT(r, 29.0f) << i;
                EXPECT_LT(r, 43.0f) << i;
            }
        }
    }
    expectPeersShowTheSamePlaces();
}

TEST_F(WaveFormations, BarriersRideTheirLanesBeforeTheChickensComeAndGoWhenTheChickensAreGone)
{
    startGame(1);
    ASSERT_TRUE(playWave(2));
    frames(60);
    const auto inPlay = [&](const RuntimeClass& kind) {
        int32_t count = 0;
        for (const auto& [uid, object] : serverRole().objects) {
            auto* enemy = dynamic_cast<Enemy*>(object);
            count += enemy && object->getClass() == &kind && !enemy->intangible ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(inPlay(Barrier5A1::classRecord), 16);
    EXPECT_EQ(inPlay(Chicken::classRecord), 0);
    frames(120);
    EXPECT_EQ(inPlay(Chicken::classRecord), 16);
    // Riding the lanes: the two lanes' barriers move in opposite directions across the screen.
    const std::vector<Barrier5A1*> barriers = madeInOrder<Barrier5A1>(serverRole());
    ASSERT_EQ(barriers.size(), 16u);
    const float firstLaneX = barriers[0]->position.x;
    const float secondLaneX = barriers[8]->position.x;
    frames(60);
    EXPECT_LT(barriers[0]->position.x - firstLaneX, 0.0f);
    EXPECT_GT(barriers[8]->position.x - secondLaneX, 0.0f);
    for (Barrier5A1* barrier : barriers) {
        EXPECT_TRUE(barrier->isSecondary);
    }
    // A hit that takes most of a barrier's health shows on every peer as a later damage stage.
    Barrier5A1* hit = barriers[3];
    const int32_t stageBefore = hit->damageStage;
    onServer([&] {
        static_cast<CollisionCircle*>(hit->collisionCircles.firstChild)
            ->damageHost(playerOf(0)->getShip(), hit->health * 3 / 4, 0, false, hit->position);
    });
    frames(3);
    EXPECT_GT(hit->damageStage, stageBefore);
    EXPECT_EQ(copyOn(client(), hit)->damageStage, hit->damageStage);

    killEnemiesInPlay();
    ASSERT_TRUE(runToWaveEnd(400));
    EXPECT_EQ(inPlay(Barrier5A1::classRecord), 0);
}

TEST_F(WaveFormations, AmphitheatreShowsFourArcsAtATimeAndTheNextComesWhenOneIsGone)
{
    startGame(1);
    ASSERT_TRUE(playWave(3));
    frames(120);
    const auto arcsInPlay = [&] {
        std::vector<EnemyGroup*> arcs;
        for (EnemyGroup* arc : madeInOrder<EnemyGroup>(serverRole())) {
            if (!arc->intangible && !arc->bPendingDelete) {
                arcs.push_back(arc);
            }
        }
        return arcs;
    };
    std::vector<EnemyGroup*> arcs = arcsInPlay();
    ASSERT_EQ(arcs.size(), 4u);
    // The arcs stand one above another on the column, the first lowest.
    for (size_t i = 1; i < arcs.size(); ++i) {
        EXPECT_GT(arcs[i]->position.y, arcs[i - 1]->position.y);
    }
    const int32_t firstUid = arcs[0]->objectUID;
    for (BasicLink* member = arcs[0]->firstChild; member; member = member->next) {
        kill(*static_cast<Enemy*>(member));
    }
    frames(120);
    EXPECT_EQ(serverRole().lookupObject(firstUid), nullptr);
    arcs = arcsInPlay();
    ASSERT_EQ(arcs.size(), 4u);
    // The arc above the destroyed one took its place at the foot of the column.
    EXPECT_NEAR(arcs[0]->position.y, 10.0f, 2.0f);
}

TEST_F(WaveFormations, TheCrossingPortalsLetEveryMemberOutWhereShotsReachIt)
{
    startGame(1);
    ASSERT_TRUE(playWave(66));
    // Sixteen portals 3 s apart, each letting out its four members within 6.5 s of its start and beyond the far
    // edge of the view within 18 s, where it waits while its members live.
    frames(int(66 / kStep));
    const WorldRect play = serverController().playRect;
    const WorldRect view = serverController().getVisibleRect();
    const std::vector<GroupSpawner*> portals = madeInOrder<GroupSpawner>(serverRole());
    ASSERT_EQ(portals.size(), 16u);
    for (const GroupSpawner* portal : portals) {
        // Gone on out of the view, so that its own circle covers none of its members.
        EXPECT_FALSE(view.overlapsSquare(portal->position, 0)) << portal->position.x << ", " << portal->position.y;
    }
    std::vector<Enemy*> members;
    for (Chick* chick : madeInOrder<Chick>(serverRole())) {
        members.push_back(chick);
    }
    for (EggshellVariant* shell : madeInOrder<EggshellVariant>(serverRole())) {
        members.push_back(shell);
    }
    ASSERT_EQ(members.size(), 64u);
    for (Enemy* member : members) {
        SCOPED_TRACE(member->objectUID);
        EXPECT_FALSE(member->intangible) << "still held";
        // At rest with the centre inside the area the ships fly in, so that the whole circle counts for shots.
        EXPECT_TRUE(play.overlapsSquare(member->position, 0)) << member->position.x << ", " << member->position.y;
        const auto* circle = static_cast<CollisionCircle*>(member->collisionCircles.firstChild);
        ASSERT_NE(circle, nullptr);
        EXPECT_TRUE(circle->inPlayArea);
    }
}

TEST_F(WaveFormations, CagesWanderTwoAtATimeAndACagesBarsGoWithItsLastCagedEnemy)
{
    startGame(1);
    ASSERT_TRUE(playWave(6));
    frames(60);
    const auto cagesInPlay = [&] {
        std::vector<HelperGrid*> cages;
        for (HelperGrid* cage : madeInOrder<HelperGrid>(serverRole())) {
            if (!cage->intangible && !cage->bPendingDelete) {
                cages.push_back(cage);
            }
        }
        return cages;
    };
    std::vector<HelperGrid*> cages = cagesInPlay();
    ASSERT_EQ(cages.size(), 2u);
    const int32_t firstCage = cages[0]->objectUID;
    // The first cage's frame group holds its bars and, inside, its caged enemies.
    auto* frame = static_cast<EnemyGroup*>(cages[0]->lifetimeLink.get());
    ASSERT_NE(frame, nullptr);
    std::vector<int32_t> bars;
    std::vector<Enemy*> caged;
    for (BasicLink* member = frame->firstChild; member; member = member->next) {
        if (auto* inner = dynamic_cast<EnemyGroup*>(static_cast<VyrBase*>(member))) {
            for (BasicLink* e = inner->firstChild; e; e = e->next) {
                caged.push_back(static_cast<Enemy*>(e));
            }
        } else {
            bars.push_back(static_cast<VyrBase*>(member)->objectUID);
        }
    }
    EXPECT_EQ(caged.size(), 5u);
    EXPECT_EQ(bars.size(), 8u);
    for (Enemy* enemy : caged) {
        kill(*enemy);
    }
    frames(30);
    for (int32_t bar : bars) {
        EXPECT_EQ(serverRole().lookupObject(bar), nullptr);
        EXPECT_EQ(client().lookupObject(bar), nullptr);
    }
    EXPECT_EQ(serverRole().lookupObject(firstCage), nullptr);
    EXPECT_EQ(serverController().waveStats.enemiesKilled, 5);
    cages = cagesInPlay();
    ASSERT_EQ(cages.size(), 2u);
    EXPECT_GT(cages[1]->objectUID, firstCage);
}

TEST_F(WaveFormations, TheEnginesGridsHangFromTheAnchorAndStrokeOneAfterAnother)
{
    startGame(1);
    ASSERT_TRUE(playWave(90));
    const std::vector<HelperGrid*> grids = madeInOrder<HelperGrid>(serverRole());
    const std::vector<EnemyDummy*> anchors = madeInOrder<EnemyDummy>(serverRole());
    ASSERT_EQ(grids.size(), 3u);
    ASSERT_EQ(anchors.size(), 1u);
    const float w = serverController().getVisibleRect().right * 2;
    // Past the anchor's descent and into the first grid's down stroke; the last grid still waits.
    frames(150);
    const V3 anchor = anchors[0]->position;
    EXPECT_NEAR(anchor.y, 100.0f, 1.0f);
    const float xs[] = {std::trunc(-0.333f * w), 0, std::trunc(0.333f * w)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(grids[i]->position.x - anchor.x, xs[i], 1.0f) << i;
    }
    EXPECT_LT(grids[0]->position.y - anchor.y, -20.0f);
    EXPECT_NEAR(grids[2]->position.y - anchor.y, 0.0f, 1.0f);
    // The second grid strokes three seconds after the first.
    frames(180);
    EXPECT_LT(grids[1]->position.y - anchor.y, -20.0f);
    EXPECT_NEAR(grids[2]->position.y - anchor.y, 0.0f, 1.0f);
    expectPeersShowTheSamePlaces();
}

TEST_F(WaveFormations, TheSquaresDropToDrawnPlacesInTheUpperViewAndLeaveLeftAndRightInTurn)
{
    startGame(1);
    ASSERT_TRUE(playWave(92));
    const WorldRect view = serverController().getVisibleRect();
    const float w = view.right - view.left;
    const float h = view.top - view.bottom;
    // Each square's grid drops in a straight line and then leaves in one.
    const std::vector<NavGotoLine*> lines = madeInOrder<NavGotoLine>(serverRole());
    ASSERT_EQ(lines.size(), 20u);
    for (size_t square = 0; square < 10; ++square) {
        const V3 stop = lines[2 * square]->to;
        const V3 exit = lines[2 * square + 1]->to;
        EXPECT_GE(stop.x, -0.375f * w) << square;
        EXPECT_LT(stop.x, 0.375f * w) << square;
        EXPECT_GE(stop.y, -0.125f * h) << square;
        EXPECT_LT(stop.y, 0.25f * h) << square;
        EXPECT_FLOAT_EQ(exit.y, stop.y) << square;
        EXPECT_FLOAT_EQ(exit.x, (square % 2 == 0 ? -0.625f : 0.625f) * w) << "beyond the left edge first: " << square;
    }
    EXPECT_TRUE(drawsAgree());
}

TEST_F(WaveFormations, FlowerRingsOrbitTheirDriftingCentres)
{
    startGame(1);
    ASSERT_TRUE(playWave(86));
    // The first ring of each flower has come in and blended onto its petals.
    frames(540);
    std::vector<EnemyDummy*> anchors = madeInOrder<EnemyDummy>(serverRole());
    ASSERT_EQ(anchors.size(), 6u);
    int32_t chicks = 0;
    for (Enemy* enemy : enemiesInPlay(serverRole())) {
        if (enemy->getClass() != &Chick::classRecord) {
            continue;
        }
        ++chicks;
        float nearest = 1e9f;
        for (size_t q = 1; q < anchors.size(); q += 2) {
            const V3 d = enemy->navigator->position - anchors[q]->position;
            nearest = std::min(nearest, std::sqrt(d.x * d.x + d.y * d.y));
        }
        EXPECT_LE(nearest, 101.0f) << enemy->objectUID;
    }
    EXPECT_EQ(chicks, 3 * 16);
    expectPeersShowTheSamePlaces();
}

TEST_F(WaveFormations, SixteenRunnersAtATimeAndTheNextComesWhenOneFalls)
{
    startGame(1);
    ASSERT_TRUE(playWave(87));
    frames(60);
    std::vector<Enemy*> runners = enemiesInPlay(serverRole());
    ASSERT_EQ(runners.size(), 16u);
    for (Enemy* runner : runners) {
        EXPECT_EQ(runner->getClass(), &Chick::classRecord);
    }
    kill(*runners[0]);
    frames(5);
    runners = enemiesInPlay(serverRole());
    ASSERT_EQ(runners.size(), 16u);
    const auto chickens = std::count_if(runners.begin(), runners.end(),
                                        [](Enemy* e) { return e->getClass() == &Chicken::classRecord; });
    EXPECT_EQ(chickens, 1);
}

TEST_F(WaveFormations, SphereShipsComeOneAtATimeFromAboveAndTheNextComesAtOnceWhenTheLastIsShot)
{
    startGame(1);
    ASSERT_TRUE(playWave(81));
    const WorldRect view = serverController().getVisibleRect();
    ASSERT_EQ(madeInOrder<SphereShip5>(serverRole()).size(), 10u);
    frames(5);
    // One ship at a time comes down from above the view, from a drawn place no further out than 0.1 W.
    const std::vector<Enemy*> first = enemiesInPlay(serverRole());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GT(first[0]->position.y, view.top);
    EXPECT_LE(std::fabs(first[0]->position.x), 0.6f * (view.right - view.left) + 1);
    kill(*enemiesInPlay(serverRole())[0]);
    frames(5);
    EXPECT_EQ(enemiesInPlay(serverRole()).size(), 1u);
    EXPECT_TRUE(drawsAgree());
}

TEST_F(WaveFormations, TheCurtainsPathsFanOutToBothSidesAndEachGroupRunsEveryOtherPathOnEachSide)
{
    startGame(1);
    ASSERT_TRUE(playWave(12));
    const WorldRect view = serverController().getVisibleRect();
    const float w = view.right - view.left;
    const std::vector<HelperPath*> paths = madeInOrder<HelperPath>(serverRole());
    ASSERT_EQ(paths.size(), 12u);
    // The right side's six paths first, then their mirror images on the left; each ends on a circle of 0.6 W
    // around the centre, from 45 degrees below the horizontal to 22.5 above it.
    const float degrees[] = {-45, -31.5f, -18, -4.5f, 9, 22.5f};
    for (size_t n = 0; n < paths.size(); ++n) {
        const float side = n < 6 ? 1.0f : -1.0f;
        V3 start;
        V3 end;
        V3 tangent;
        paths[n]->path.getPoint(0, &start, &tangent);
        paths[n]->path.getPoint(1, &end, &tangent);
        EXPECT_GT(start.y, view.top) << n;
        EXPECT_NEAR(start.x, side * w * (0.0125f + 0.025f * float(n % 6)), 0.5f) << n;
        const float a = degrees[n % 6] * kPi / 180;
        EXPECT_NEAR(end.x, side * 0.6f * w * std::cos(a), 0.5f) << n;
        EXPECT_NEAR(end.y, 0.6f * w * std::sin(a), 0.5f) << n;
    }
    // Three phases of eight groups of six: an even group takes paths 0, 2, 4 and 6, 8, 10, an odd one the others.
    const std::vector<NavFollowPathTurning*> runs = madeInOrder<NavFollowPathTurning>(serverRole());
    ASSERT_EQ(runs.size(), 3u * 8 * 6);
    for (size_t i = 0; i < runs.size(); ++i) {
        const size_t group = i / 6 % 8;
        const size_t j = i % 6;
        const size_t expected = j / 3 * 6 + group % 2 + 2 * (j % 3);
        EXPECT_EQ(runs[i]->pathHelper.get(), paths[expected]) << i;
    }
}

TEST_F(WaveFormations, TheHoppingClustersTurnOnCornersFortyTwoUnitsFromTheirCentresAndSinkWithEachHop)
{
    startGame(1);
    ASSERT_TRUE(playWave(93));
    const float h = visibleHeight();
    const std::vector<NavStatic*> hops = madeInOrder<NavStatic>(serverRole());
    ASSERT_GE(hops.size(), 12u * 4 * 4);
    // Cluster by cluster (column i, row j), four chickens of four hops each.
    for (size_t n = 0; n < 12 * 4 * 4; ++n) {
        const size_t cluster = n / 16;
        const size_t chicken = n / 4 % 4;
        const size_t hop = n % 4;
        const float x = 600.0f * float(cluster / 2) / 5 - 300;
        const float y = 60 - 120.0f * float(cluster % 2) + 0.3f * h - 50 * float(hop);
        const V3 d = hops[n]->position - V3(x, y, 0);
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 42.0f, 0.01f) << n;
        // Each hop turns a quarter counter-clockwise; the four chickens start on four different corners.
        const float a = 3 * kPi / 4 + float(chicken + hop) * kPi / 2;
        EXPECT_NEAR(d.x, 42 * std::cos(a), 0.01f) << n;
        EXPECT_NEAR(d.y, 42 * std::sin(a), 0.01f) << n;
    }
}

TEST_F(WaveFormations, AQuadrantThatLosesItsBlockGetsTheNextWhileTheOthersWait)
{
    startGame(1);
    ASSERT_TRUE(playWave(80));
    frames(120);
    const auto inPlay = [&] {
        std::map<std::u16string, int32_t> counts;
        for (Enemy* enemy : enemiesInPlay(serverRole())) {
            ++counts[enemy->getClass()->getName()];
        }
        return counts;
    };
    EXPECT_EQ(inPlay(), (std::map<std::u16string, int32_t>{{u"BarrierSphere", 4}}));
    kill(*madeInOrder<BarrierSphere>(serverRole()).front());
    frames(60);
    EXPECT_EQ(inPlay(), (std::map<std::u16string, int32_t>{{u"BarrierSphere", 3}, {u"ChickenMetal", 2}}));
}

TEST_F(WaveFormations, ARefusedRegistrationIsReportedUnderTheFunctionThatBuilds)
{
    startGame(1);
    FatalErrorTrap trap;
    WaveFootballKick kick;
    WaveMarchingColumns columns;
    const std::pair<std::function<void()>, const char16_t*> builds[] =
        {{[&] { kick.local_buildWave(); }, u"Function: WaveFootballKick::local_createWave()"},
         {[&] { columns.local_buildWave(); }, u"Function: WaveMarchingColumns::local_createWave()"},
         {[] { Wave2SquareSwap::createEnemy(0, 0); }, u"Function: Wave2SquareSwap::createEnemy()"}};
    for (const auto& [build, function] : builds) {
        onServer([&, build = build, function = function] {
            const bool allowed = THEROLE->bAllowNewObjectRegistations;
            THEROLE->bAllowNewObjectRegistations = false;
            try {
                build();
                ADD_FAILURE() << "no fatal error";
            } catch (const FatalError& e) {
                EXPECT_NE(e.message.find(u"THEROLE->bAllowNewObjectRegistations"), std::u16string::npos);
                EXPECT_NE(e.message.find(function), std::u16string::npos) << wideToUtf8(e.message);
            }
            THEROLE->bAllowNewObjectRegistations = allowed;
        });
    }
}

TEST_F(WaveFormations, KickersHoldTheirBallsAtDrawnOffsetsAndKickThemWithinThreeAndAHalfSeconds)
{
    startGame(1);
    ASSERT_TRUE(playWave(27));
    std::vector<FootballFree*> balls = madeInOrder<FootballFree>(serverRole());
    ASSERT_EQ(balls.size(), 28u);
    for (FootballFree* ball : balls) {
        EXPECT_GE(ball->holdingOffset.x, -20.0f);
        EXPECT_LT(ball->holdingOffset.x, 20.0f);
        EXPECT_EQ(ball->holdingOffset.y, -30.0f);
        FootballFree* seen = copyOn(client(), ball);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->holdingOffset.x, ball->holdingOffset.x);
    }
    // The first row's four balls: held until three seconds, kicked (or gone after the kick) by three and a half.
    std::vector<int32_t> firstRow;
    for (size_t i = 0; i < 4; ++i) {
        firstRow.push_back(balls[i]->objectUID);
    }
    const auto kicked = [&] {
        int32_t count = 0;
        for (int32_t uid : firstRow) {
            auto* ball = dynamic_cast<FootballFree*>(serverRole().lookupObject(uid));
            count += !ball || ball->state == FootballFree::BALL_KICKED ? 1 : 0;
        }
        return count;
    };
    frames(int(2.9 / kStep));
    EXPECT_EQ(kicked(), 0);
    frames(int(0.7 / kStep));
    EXPECT_EQ(kicked(), 4);
}

// The balls do not hold the wave open. Each chicken is shot as soon as it has kicked its ball; a row's group waits for
// its balls before the next row comes, but the wave ends with the last row's chickens, its balls still in flight.
TEST_F(WaveFormations, TheKickWaveEndsWithItsLastChickenWhileKickedBallsStillFly)
{
    startGame(1);
    ASSERT_TRUE(playWave(27));
    const auto balls = [&](int32_t state) {
        std::vector<FootballFree*> found;
        for (FootballFree* ball : madeInOrder<FootballFree>(serverRole())) {
            if (!ball->bPendingDelete && ball->state == state) {
                found.push_back(ball);
            }
        }
        return found;
    };
    // The frame of the last kill and the balls in flight then.
    int lastKill = 0;
    size_t inFlight = 0;
    int frame = 0;
    for (; frame < 3000 && serverController().state == State::STATE_WAVE_IN_PROGRESS; ++frame) {
        const std::vector<FootballFree*> held = balls(FootballFree::BALL_HELD);
        for (Enemy* enemy : enemiesInPlay(serverRole())) {
            const bool holds =
                std::any_of(held.begin(), held.end(), [&](FootballFree* ball) { return ball->holder.get() == enemy; });
            if (enemy->getClass() == &Chicken::classRecord && !holds) {
                kill(*enemy);
                lastKill = frame;
                inFlight = balls(FootballFree::BALL_KICKED).size();
            }
        }
        frames(1);
    }
    EXPECT_NE(serverController().state, State::STATE_WAVE_IN_PROGRESS);
    EXPECT_GT(inFlight, 0u);
    EXPECT_LE(frame - lastKill, 5) << "the balls held the wave open until they were gone";
}

TEST_F(WaveFormations, EachChainMemberButTheLastRidesInAShieldThatPopsWhenItOrTheNextMemberFalls)
{
    startGame(1);
    ASSERT_TRUE(playWave(67));
    const WorldRect view = serverController().getVisibleRect();
    std::vector<Enemy*> members;
    for (Enemy* enemy : enemiesInPlay(serverRole())) {
        if (enemy->getClass() != &BubbleShield::classRecord) {
            members.push_back(enemy);
        }
    }
    std::sort(members.begin(), members.end(), [](Enemy* a, Enemy* b) { return a->objectUID < b->objectUID; });
    const std::vector<BubbleShield*> shields = madeInOrder<BubbleShield>(serverRole());
    ASSERT_EQ(members.size(), 12u);
    ASSERT_EQ(shields.size(), 11u);
    const char16_t* kinds[] = {u"UfoSaucerChicken", u"ChickenPilot", u"Chicken", u"Chick"};
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i]->getClass()->getName(), kinds[i / 3]) << i;
        // Coming in from drawn places above the top edge, a few units along their first flights.
        EXPECT_GT(members[i]->position.y, view.top) << i;
        EXPECT_LE(std::fabs(members[i]->position.x), view.right + 15) << i;
    }
    EXPECT_EQ(static_cast<Chicken*>(members[3])->bodyFrame, 32);
    EXPECT_EQ(static_cast<Chicken*>(members[6])->bodyFrame, 24);
    // The shield made with member i sits on member i - 1, sized for that member's kind.
    const float radii[] = {50, 50, 50, 40, 40, 40, 40, 40, 40, 30, 30};
    frames(120);
    for (size_t k = 0; k < shields.size(); ++k) {
        SCOPED_TRACE(k);
        BubbleShield* seen = copyOn(client(), shields[k]);
        ASSERT_NE(seen, nullptr);
        for (BubbleShield* shield : {shields[k], seen}) {
            EXPECT_NEAR(shield->baseScale * shield->pSkin->width / 2, radii[k], 0.1f);
            EXPECT_EQ(shield->state, BubbleShield::BUBBLE_SOLID);
        }
        EXPECT_EQ(shields[k]->protectedObject.get(), members[k + 1]);
        EXPECT_NEAR(shields[k]->position.x, members[k]->position.x, 1.0f);
        EXPECT_NEAR(shields[k]->position.y, members[k]->position.y, 1.0f);
    }
    expectPeersShowTheSamePlaces();
    // The last member falls: the shield of the one before pops; a member in the middle takes both its shields.
    const auto shieldsLeft = [&](NetRole& role) { return census(role)[u"BubbleShield"]; };
    const std::pair<size_t, int32_t> falls[] = {{11, 10}, {5, 8}};
    const int32_t middleShield = shields[4]->objectUID;
    for (const auto& [member, left] : falls) {
        kill(*members[member]);
        frames(5);
        EXPECT_EQ(shieldsLeft(serverRole()), left) << member;
        EXPECT_EQ(shieldsLeft(client()), left) << member;
    }
    EXPECT_EQ(serverRole().lookupObject(middleShield), nullptr);
}

TEST_F(WaveFormations, CornFireworksRiseFromBelowTheViewToDrawnTargetsAndBurstThereWhenLeftAlone)
{
    startGame(1);
    ASSERT_TRUE(introduceWave(47));
    // The stars stream downward, as if the view were climbing with the fireworks.
    frames(2);
    for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
        EXPECT_NEAR(InterpolatedValue::wrapAngle(controllerOf(*role).starfieldDirection.target),
                    InterpolatedValue::wrapAngle(-kHalfPi), 1e-2f);
    }
    ASSERT_TRUE(runToState(State::STATE_WAVE_IN_PROGRESS));
    const WorldRect view = serverController().getVisibleRect();
    const std::vector<CornFirework*> fireworks = madeInOrder<CornFirework>(serverRole());
    ASSERT_EQ(fireworks.size(), 12u);
    for (CornFirework* firework : fireworks) {
        SCOPED_TRACE(firework->objectUID);
        EXPECT_GE(firework->targetPoint.x, view.left);
        EXPECT_LE(firework->targetPoint.x, view.right);
        EXPECT_GE(firework->targetPoint.y, 0.5f * view.bottom);
        EXPECT_LE(firework->targetPoint.y, view.top);
        EXPECT_GE(firework->burstSize, 30.0f);
        EXPECT_LT(firework->burstSize, 60.0f);
        EXPECT_NEAR(copyOn(client(), firework)->targetPoint.x, firework->targetPoint.x, 0.5f);
    }
    // The first goes at once, from below the bottom edge, and bursts where it was aimed.
    CornFirework* first = fireworks[0];
    EXPECT_LT(first->position.y, view.bottom);
    const int32_t firstId = first->objectUID;
    const V3 target = first->targetPoint;
    V3 last = first->position;
    ASSERT_TRUE(runUntil(
        [&] {
            auto* flying = dynamic_cast<CornFirework*>(serverRole().lookupObject(firstId));
            last = flying && !flying->bPendingDelete ? flying->position : last;
            return !flying || flying->bPendingDelete;
        },
        int(6 / kStep)));
    EXPECT_NEAR(last.x, target.x, 8.0f);
    EXPECT_NEAR(last.y, target.y, 8.0f);
    // Unshot, all twelve burst in turn and the wave ends without a kill.
    ASSERT_TRUE(runToWaveEnd(int(40 / kStep)));
    EXPECT_EQ(serverController().waveStats.enemiesKilled, 0);
    EXPECT_EQ(controllerOf(client()).waveStats.enemiesKilled, 0);
}

TEST_F(WaveFormations, TheSecondFigureEightsBarriersGoWithItsLastEnemyAndNeverHoldTheWave)
{
    startGame(1);
    ASSERT_TRUE(playWave(25));
    std::vector<int32_t> barriers;
    for (Barrier5A1* barrier : madeInOrder<Barrier5A1>(serverRole())) {
        barriers.push_back(barrier->objectUID);
    }
    ASSERT_EQ(barriers.size(), 24u);
    // Shoot only chicks and chickens.
    const bool ended = runUntil(
        [&] {
            for (Enemy* enemy : enemiesInPlay(serverRole())) {
                if (dynamic_cast<Chick*>(enemy) || dynamic_cast<Chicken*>(enemy)) {
                    kill(*enemy);
                }
            }
            return serverController().state != State::STATE_WAVE_IN_PROGRESS;
        },
        int(60 / kStep));
    ASSERT_TRUE(ended);
    EXPECT_EQ(serverController().waveStats.enemiesKilled, 72);
    for (int32_t uid : barriers) {
        EXPECT_EQ(serverRole().lookupObject(uid), nullptr);
    }
}

TEST_F(WaveFormations, BlackHoleLeapersArePutAtOnePortalAndDrawnToTheNextOneGroupAtATime)
{
    startGame(1);
    ASSERT_TRUE(playWave(7));
    const std::vector<Portal*> portals = madeInOrder<Portal>(serverRole());
    ASSERT_EQ(portals.size(), 3u);
    // The portals start spread along the top edge, the first at the left edge and the last at the right.
    const WorldRect view = serverController().getVisibleRect();
    const float w = view.right - view.left;
    const float h = view.top - view.bottom;
    for (size_t p = 0; p < portals.size(); ++p) {
        EXPECT_NEAR(portals[p]->position.x, w * (0.5f * float(p) - 0.5f), 20.0f) << p;
        EXPECT_NEAR(portals[p]->position.y, 0.575f * h, 20.0f) << p;
    }
    ASSERT_TRUE(runUntil([&] { return !enemiesInPlay(serverRole()).empty(); }, 60));
    Enemy* first = enemiesInPlay(serverRole()).front();
    // The first leaper is put at the first portal, drawn to the second, put at the third, drawn to the first,
    // and so on: the portals it sits at, in the order it sits at them.
    std::vector<size_t> visited;
    for (int frame = 0; frame < int(9.0 / kStep); ++frame) {
        frames(1);
        for (size_t p = 0; p < portals.size(); ++p) {
            const V3 d = first->position - portals[p]->position;
            if (std::sqrt(d.x * d.x + d.y * d.y) < 4.0f && (visited.empty() || visited.back() != p)) {
                visited.push_back(p);
            }
        }
    }
    ASSERT_GE(visited.size(), 6u);
    visited.resize(6);
    EXPECT_EQ(visited, (std::vector<size_t>{0, 1, 2, 0, 1, 2}));
    // Only the first group's ten chicks play until they are gone; then the second group's come.
    const auto chickensAmong = [](const std::vector<Enemy*>& enemies) {
        return std::count_if(enemies.begin(), enemies.end(),
                             [](Enemy* e) { return e->getClass() == &Chicken::classRecord; });
    };
    const std::vector<Enemy*> firstGroup = enemiesInPlay(serverRole());
    EXPECT_EQ(firstGroup.size(), size_t(WaveBlackHoles::kGroupSize));
    EXPECT_EQ(chickensAmong(firstGroup), 0);
    killEnemiesInPlay();
    frames(int(3.0 / kStep));
    const std::vector<Enemy*> secondGroup = enemiesInPlay(serverRole());
    EXPECT_EQ(secondGroup.size(), size_t(WaveBlackHoles::kGroupSize));
    EXPECT_EQ(chickensAmong(secondGroup), 5);
    expectPeersShowTheSamePlaces();
}

TEST_F(WaveFormations, VerticalFencesSwitchOnInUnitOrderAndGoWithTheirSaucers)
{
    startGame(1);
    ASSERT_TRUE(playWave(83));
    const std::vector<Fence*> fences = madeInOrder<Fence>(serverRole());
    ASSERT_EQ(fences.size(), 12u);
    // The first group's three fences first switch on half a second apart, in unit order.
    std::vector<int> firstOn(3, -1);
    for (int frame = 0; frame < int(4.0 / kStep); ++frame) {
        frames(1);
        for (size_t f = 0; f < firstOn.size(); ++f) {
            if (firstOn[f] < 0 && fences[f]->state == Fence::FENCE_ON) {
                firstOn[f] = frame;
            }
        }
    }
    ASSERT_GE(*std::min_element(firstOn.begin(), firstOn.end()), 0);
    for (size_t f = 1; f < firstOn.size(); ++f) {
        EXPECT_NEAR((firstOn[f] - firstOn[f - 1]) * kStep, 0.5, 2 * kStep) << f;
    }
    // Shooting a saucer takes its sphere and its fence with it, on every peer; the other units stay.
    const std::vector<UfoSaucerChick*> saucers = madeInOrder<UfoSaucerChick>(serverRole());
    const std::vector<BarrierSphere*> spheres = madeInOrder<BarrierSphere>(serverRole());
    const int32_t unitGone[] = {spheres[0]->objectUID, fences[0]->objectUID};
    const int32_t unitStays[] = {spheres[1]->objectUID, fences[1]->objectUID};
    kill(*saucers[0]);
    frames(30);
    for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
        for (int32_t uid : unitGone) {
            EXPECT_EQ(role->lookupObject(uid), nullptr) << uid;
        }
        for (int32_t uid : unitStays) {
            EXPECT_NE(role->lookupObject(uid), nullptr) << uid;
        }
    }
    expectPeersShowTheSamePlaces();
}

TEST_F(WaveFormations, ThePortalFillsBothGridsMirrorWiseOnceItHasComeDown)
{
    startGame(1);
    ASSERT_TRUE(playWave(11));
    // The state machine enters the wave a tenth of a second after building it; the first spawn is at four
    // seconds.
    frames(int(3.8 / kStep));
    EXPECT_TRUE(enemiesInPlay(serverRole()).empty());
    ASSERT_TRUE(runUntil([&] { return !enemiesInPlay(serverRole()).empty(); }, 30));
    std::vector<Enemy*> first = enemiesInPlay(serverRole());
    ASSERT_EQ(first.size(), 2u);
    const int32_t left = first[0]->objectUID < first[1]->objectUID ? first[0]->objectUID : first[1]->objectUID;
    const int32_t right = first[0]->objectUID < first[1]->objectUID ? first[1]->objectUID : first[0]->objectUID;
    frames(120);
    auto* a = dynamic_cast<Chicken*>(serverRole().lookupObject(left));
    auto* b = dynamic_cast<Chicken*>(serverRole().lookupObject(right));
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->navigator->position.x, -b->navigator->position.x, 1.0f);
    EXPECT_NEAR(a->navigator->position.y, b->navigator->position.y, 1.0f);
    EXPECT_LT(a->navigator->position.x, -250.0f);
    // The whole first batch of forty comes out in five bursts; the second waits until the first is gone.
    frames(240);
    EXPECT_EQ(enemiesInPlay(serverRole()).size(), size_t(WaveSpawnerIntroduction::kBatchSize));
}

TEST_F(WaveFormations, FourFormationsComeFromTheFourSidesEachOnceTheLastIsGone)
{
    startGame(1);
    ASSERT_TRUE(playWave(45));
    Wave* wave = serverController().getCurrentWave();
    ASSERT_EQ(wave->getClass()->getName(), u"Wave4CardinalDirections");
    EXPECT_EQ(wave->state, 1);
    EXPECT_EQ(serverController().waveStats.enemiesSpawned, 30);
    // The next formation comes only when everything of the last one has gone.
    frames(300);
    EXPECT_EQ(wave->state, 1);
    std::vector<int32_t> directions{wave->state};
    for (int round = 0; round < 400 && serverController().state == State::STATE_WAVE_IN_PROGRESS; ++round) {
        killEnemiesInPlay();
        frames(30);
        if (serverController().getCurrentWave() == wave && wave->state != directions.back()) {
            directions.push_back(wave->state);
            EXPECT_TRUE(drawsAgree());
        }
    }
    ASSERT_TRUE(runToWaveEnd(60));
    EXPECT_EQ(directions, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
        EXPECT_EQ(controllerOf(*role).waveStats.enemiesSpawned, 120);
        EXPECT_EQ(controllerOf(*role).waveStats.enemiesKilled, 120);
    }
}

TEST_F(WaveFormations, APlayerWhoJoinsDuringTheFourDirectionsIsInTheWavesPhase)
{
    startGame(1);
    ASSERT_TRUE(playWave(45));
    Wave* wave = serverController().getCurrentWave();
    ASSERT_NE(wave, nullptr);
    for (int round = 0; round < 100 && wave->state == 1; ++round) {
        killEnemiesInPlay();
        frames(30);
    }
    ASSERT_EQ(wave->state, 2);
    addPlayer();
    const Wave* seen = controllerOf(client(1)).getCurrentWave();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->state, 2);
    EXPECT_EQ(seen->stateGoto, 2);
    EXPECT_GT(seen->timeInState, 0.0);
    EXPECT_NEAR(seen->timeInState, wave->timeInState, 0.5);
}

struct ArcCase {
    int32_t arc;
    int32_t radius;
    int32_t count;
};

TEST_F(WaveFormations, IntroBannersReadSafeOrDangerZoneOnTheClientsOnly)
{
    // The banners a wave's intro puts up: safe ones, then danger ones.
    struct Banners {
        int32_t wave;
        int32_t safe;
        int32_t danger;
    };
    const Banners table[] = {{5, 0, 2}, {8, 1, 0}, {25, 0, 1}, {66, 1, 0}};
    for (const Banners& banners : table) {
        SCOPED_TRACE(banners.wave);
        startGame(1);
        ASSERT_TRUE(introduceWave(banners.wave));
        frames(2);
        EXPECT_EQ(countIn<WarningStrip>(*serverController().particleGroup), 0);
        int32_t safe = 0;
        int32_t danger = 0;
        for (BasicLink* child = controllerOf(client()).particleGroup->firstChild; child; child = child->next) {
            const auto* strip = dynamic_cast<const WarningStrip*>(static_cast<VyrBase*>(child));
            if (!strip) {
                continue;
            }
            // A green ring is a safe zone, an orange-red one a danger zone; its caption says which.
            const bool isSafe = (strip->color & 0x00FFFFFFu) == 0x00FF00u;
            EXPECT_TRUE(isSafe || (strip->color & 0x00FFFFFFu) == 0xFF4000u);
            EXPECT_EQ(strip->caption->text, sessionText(isSafe ? TXT_SAFEZONE : TXT_DANGERZONE));
            EXPECT_EQ(strip->caption->color & 0x00FFFFFFu, strip->color & 0x00FFFFFFu);
            ++(isSafe ? safe : danger);
        }
        EXPECT_EQ(safe, banners.safe);
        EXPECT_EQ(danger, banners.danger);
        endGame();
    }
}

// The first safe's fly-by tells of containers as it starts, and, when it ends, a player on the mouse of the
// satellites' fire with the main weapon; a player on touch gets no such tip, and the later fly-bys give none.
TEST_F(WaveFormations, TheFirstFlyByTellsOfContainersAndAMousePlayerOfSatelliteFire)
{
    global->gameConfiguration.set(GameConfiguration::Option::Tutorial, 1);
    const struct {
        int32_t wave;
        int32_t inputMode;
        bool containerTip;
        bool satelliteTip;
    } table[] = {{4, VyrInput::MODE_MOUSE, true, true},
                 {4, VyrInput::MODE_TOUCH, true, false},
                 {14, VyrInput::MODE_MOUSE, false, false}};
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << ", input mode " << c.inputMode);
        vyr->pInput->inputMode = c.inputMode;
        startGame(1);
        ASSERT_TRUE(playWave(c.wave));
        frames(2);
        EXPECT_EQ(shownOn(GameController::kHintLine) == sessionText(TXT_TIPSAFEBOX), c.containerTip);
        ASSERT_TRUE(clearWave(true));
        frames(2);
        EXPECT_EQ(shownOn(GameController::kHintLine) == sessionText(TXT_TIPSIMULTANEOUSFIRE), c.satelliteTip);
        endGame();
    }
}

TEST(Amphitheatre, ArcsGrowWiderAndHoldMoreEnemiesOnASixHundredHighScreen)
{
    const ArcCase cases[] = {{0, 100, 3},  {1, 169, 5},  {2, 238, 7},  {3, 307, 9},
                             {4, 376, 10}, {5, 445, 12}, {6, 514, 14}, {7, 583, 16}};
    for (const ArcCase& c : cases) {
        const float radius = WaveAmphitheatre::arcRadius(c.arc, 600);
        EXPECT_NEAR(radius, float(c.radius), 1e-3f) << c.arc;
        EXPECT_EQ(WaveAmphitheatre::arcCount(radius), c.count) << c.arc;
    }
}

}  // namespace

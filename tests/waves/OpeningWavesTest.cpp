#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WaveSession.h"
#include "enemies/Barrier5A1.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "objects/EnemyGroup.h"
#include "objects/HelperGrid.h"
#include "waves/WaveAmphitheatre.h"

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
};

class OpeningWaves : public WaveSession {
protected:
    // Kills what comes into play until the wave is over; false when it does not end.
    bool clearWave()
    {
        for (int round = 0; round < 200; ++round) {
            killEnemiesInPlay();
            if (runToWaveEnd(30)) {
                return true;
            }
        }
        return false;
    }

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

TEST_F(OpeningWaves, EachWaveBuildsItsFormationUnderTheSameIdsAndDrawsOnEveryPeerAndEndsWhenItsEnemiesAreGone)
{
    std::vector<WaveBuild> builds = {
        {0,
         {{u"Chick", 24}, {u"Chicken", 5}, {u"HelperGrid", 3}, {u"GroupFirstN", 1}, {u"GroupDelay", 9},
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
        {63, {{u"Chicken", 52}, {u"Chick", 92}, {u"HelperGrid", 6}, {u"EnemyGroup", 6}}, 144},
        // The schools' sizes are drawn: how many enemies they hold is the server's count, which every peer shares.
        {22, {{u"HelperGrid", 10}, {u"EnemyGroup", 20}, {u"GroupDelay", 1}}, -1},
        {5, {{u"Chicken", 96}, {u"Chick", 64}, {u"HelperPath", 5}, {u"GroupDelay", 4}, {u"EnemyGroup", 64}}, 160},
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
        EXPECT_TRUE(drawsAgree());
        EXPECT_TRUE(clientsHoldWorld());
        for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
            std::map<std::u16string, int32_t> seen = census(*role);
            for (const auto& [name, count] : build.objects) {
                EXPECT_EQ(seen[name], count) << wideToUtf8(name);
            }
            EXPECT_EQ(controllerOf(*role).waveStats.enemiesSpawned, build.counted);
            EXPECT_EQ(controllerOf(*role).zoomFactor, build.zoom);
        }
        frames(180);
        expectPeersShowTheSamePlaces();

        ASSERT_TRUE(clearWave());
        for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
            EXPECT_EQ(controllerOf(*role).waveStats.enemiesKilled, build.counted);
        }
        ASSERT_TRUE(runToState(State::STATE_WAVE_SETUP));
        EXPECT_EQ(serverController().wave, build.wave + 1);
        endGame();
    }
}

TEST_F(OpeningWaves, TheFirstWavesSquaresComeOneAfterAnotherWithChickensInside)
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

TEST_F(OpeningWaves, RectangularLayoutsRiseFromTheirSidesAndTurnAboutTheirSquares)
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

TEST_F(OpeningWaves, BarriersRideTheirLanesBeforeTheChickensComeAndGoWhenTheChickensAreGone)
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

    killEnemiesInPlay();
    ASSERT_TRUE(runToWaveEnd(400));
    EXPECT_EQ(inPlay(Barrier5A1::classRecord), 0);
}

TEST_F(OpeningWaves, AmphitheatreShowsFourArcsAtATimeAndTheNextComesWhenOneIsGone)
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

TEST_F(OpeningWaves, CagesWanderTwoAtATimeAndACagesBarsGoWithItsLastCagedEnemy)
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

struct ArcCase {
    int32_t arc;
    int32_t radius;
    int32_t count;
};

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

#include <algorithm>
#include <vector>

#include "WaveSession.h"
#include "base/CollisionCircle.h"
#include "core/RuntimeClassManager.h"
#include "enemies/BossHenterpriseA.h"
#include "enemies/BossHenterpriseB.h"
#include "enemies/BossHenterpriseBack.h"
#include "enemies/BossHenterpriseC.h"
#include "enemies/BossHenterpriseWreck.h"
#include "enemies/BulletElectricityArcBeam1.h"
#include "enemies/BulletEnergyBall.h"
#include "enemies/BulletTaperPink.h"
#include "enemies/ChickMinion.h"
#include "enemies/Egg5.h"
#include "enemies/FeatherVariant.h"
#include "objects/CollectibleGift.h"
#include "objects/Satellite.h"
#include "player/PlayerObject.h"

namespace {

using State = GameController::State;

// A two-player game flying the first planet's boss wave.
class BossHenterpriseWave : public WaveSession {
protected:
    void SetUp() override
    {
        WaveSession::SetUp();
        startGame(2);
    }

    // Player 0's ship hits the boss's hull for `damage`, as a bullet would.
    void hitBoss(BossHenterprise& boss, int32_t damage)
    {
        onServer([&] {
            auto* circle = static_cast<CollisionCircle*>(boss.collisionCircles.firstChild);
            circle->damageHost(playerOf(0)->getShip(), damage, 0, false, boss.position);
        });
    }

    // Hits the boss once a frame until it reaches the damage stage; false when it does not in time.
    bool damageToStage(BossHenterprise& boss, int32_t stage)
    {
        return runUntil(
            [&] {
                hitBoss(boss, 1000);
                return boss.damageStage >= stage;
            },
            3000);
    }

    // Runs until the boss has left through its edge and entered again (its script is back at state 2).
    bool runToNextEdge(BossHenterprise& boss)
    {
        bool left = false;
        return runUntil(
            [&] {
                left = left || boss.state == 10;
                return left && boss.state == 2;
            },
            int(30 / kStep));
    }
};

TEST_F(BossHenterpriseWave, TheFirstMeetingPlaysItsScriptOnEveryPeerAndRetreatsAsAWreckThatEndsTheWave)
{
    ASSERT_TRUE(playWave(9));
    EXPECT_TRUE(serverController().getCurrentWave()->isBossWave);
    EXPECT_EQ(serverController().music, 5);
    BossHenterpriseA* boss = findIn<BossHenterpriseA>(serverRole());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->health, 60000);
    EXPECT_EQ(boss->faceSignY, 1);

    // The script, left alone: the states in order with their times, and what each attack leaves in the world. A
    // repeated state waits in state 0 for its delay and passes through itself within a frame; its step of the
    // counter shows it.
    struct Entry {
        int32_t state;
        double at;
    };
    std::vector<Entry> entered;
    int32_t lastState = boss->state;
    int32_t lastCounter = boss->cannonCounter;
    double t = 0;
    int32_t mostEggs = 0;
    int32_t mostChicks = 0;
    int32_t mostFeathers = 0;
    bool clientsAgree = true;
    const bool swarmed = runUntil(
        [&] {
            t += kStep;
            const int32_t current = boss->state != 0 ? boss->state : boss->stateGoto;
            const bool stepped = boss->cannonCounter == lastCounter + 1 && (current == 5 || current == 9);
            if (current != lastState || stepped) {
                entered.push_back({current, t});
            }
            lastState = current;
            lastCounter = boss->cannonCounter;
            mostEggs = std::max(mostEggs, countIn<Egg5>(*serverController().enemyBulletGroup));
            mostChicks = std::max(mostChicks, countIn<ChickMinion>(*boss));
            mostFeathers = std::max(mostFeathers, countIn<FeatherVariant>(*boss));
            for (auto& peer : clients) {
                const BossHenterpriseA* seen = copyOn(*peer, boss);
                clientsAgree = clientsAgree && seen && countIn<ChickMinion>(*seen) <= countIn<ChickMinion>(*boss) &&
                               countIn<ChickMinion>(*seen) >= countIn<ChickMinion>(*boss) - 4;
            }
            return lastState == 10;
        },
        int(90 / kStep));
    ASSERT_TRUE(swarmed);
    std::vector<int32_t> order;
    for (const Entry& e : entered) {
        order.push_back(e.state);
    }
    EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 4, 5, 5, 5, 5, 6, 7, 8, 9, 9, 9, 9, 9, 9, 9, 9, 10}));
    // The fixed delays of the opening: charge 4 s after the entrance began, lightning 2 s later, the aim warning
    // 4 s after that, the taper pairs 1 s later and then a quarter of a second apart.
    EXPECT_NEAR(entered[1].at - entered[0].at, 2.0, 0.1);
    EXPECT_NEAR(entered[2].at - entered[1].at, 4.0, 0.1);
    EXPECT_NEAR(entered[3].at - entered[2].at, 1.0, 0.1);
    EXPECT_NEAR(entered[4].at - entered[3].at, 0.25, 0.1);
    EXPECT_EQ(boss->cannonCounter, 8);
    // The drift fired egg pairs, the storms feathers, and the swarm cycle eight swarms of four chicks.
    EXPECT_GE(mostEggs, 2);
    EXPECT_EQ(mostFeathers, 20);
    EXPECT_GE(mostChicks, 4);
    EXPECT_TRUE(clientsAgree);
    EXPECT_TRUE(drawsAgree());

    // Steady damage beats it at its health: the wreck takes its place and retreats, and the wave ends with it.
    const int32_t scoreBefore = playerOf(0)->score;
    const bool beaten = runUntil(
        [&] {
            BossHenterpriseA* alive = findIn<BossHenterpriseA>(serverRole());
            if (alive) {
                hitBoss(*alive, 1000);
            }
            return alive == nullptr;
        },
        600);
    ASSERT_TRUE(beaten);
    int32_t points = 0;
    onServer([&] { points = GameObject::calcFinalPoints(25000); });
    EXPECT_GE(playerOf(0)->score - scoreBefore, points);
    frames(2);
    BossHenterpriseWreck* wreck = findIn<BossHenterpriseWreck>(serverRole());
    ASSERT_NE(wreck, nullptr);
    EXPECT_FALSE(wreck->finalWreck);
    EXPECT_EQ(serverController().enemyBulletGroup->firstChild, nullptr);
    for (auto& peer : clients) {
        EXPECT_NE(copyOn(*peer, wreck), nullptr);
        EXPECT_EQ(findIn<BossHenterpriseA>(*peer), nullptr);
    }
    EXPECT_EQ(serverController().state, State::STATE_WAVE_IN_PROGRESS);
    ASSERT_TRUE(runToWaveEnd(int(60 / kStep)));
    EXPECT_EQ(findIn<BossHenterpriseWreck>(serverRole()), nullptr);
    EXPECT_EQ(findIn<BossHenterpriseBack>(serverRole()), nullptr);
    EXPECT_EQ(serverController().wave, 10);
}

TEST_F(BossHenterpriseWave, TheLaterMeetingsDropRewardsAtTheirStagesAndChangeEdgeAsTheirTablesSay)
{
    struct Case {
        int32_t wave;
        int32_t firstSignX, firstSignY;
        // The stage that moves the ship, and the edge it moves to.
        int32_t movingStage;
        int32_t nextSignX, nextSignY;
    };
    const bool satellitesBuilt = RuntimeClassManager::getInstance()->findByName(u"SatelliteMicrogun") != nullptr;
    // The second meeting only moves at stage 2 (stage 1 drops rewards alone); the final one at every stage.
    for (const Case& c : {Case{69, -1, 0, 2, 1, 0}, Case{119, 0, 1, 1, -1, 0}}) {
        SCOPED_TRACE(c.wave);
        ASSERT_TRUE(playWave(c.wave));
        EXPECT_EQ(serverController().music, 5);
        auto* boss = findIn<BossHenterpriseEncounter>(serverRole());
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->faceSignX, c.firstSignX);
        EXPECT_EQ(boss->faceSignY, c.firstSignY);
        ASSERT_TRUE(runUntil([&] { return boss->state == 2; }, int(10 / kStep)));

        for (int32_t stage = 1; stage <= c.movingStage; ++stage) {
            // The wave's own power-ups keep falling through the view: the count made tells these apart (a gift
            // counts as one).
            const int32_t powerups = serverController().waveStats.powerupsSpawned;
            const int32_t gifts = countIn<CollectibleGift>(*serverController().collectibleGroup);
            const int32_t satellites = countIn<Satellite>(*serverController().satelliteGroup);
            ASSERT_TRUE(damageToStage(*boss, stage));
            EXPECT_EQ(serverController().waveStats.powerupsSpawned, powerups + 4);
            EXPECT_EQ(countIn<CollectibleGift>(*serverController().collectibleGroup), gifts + 3);
            // A satellite too, once this build has the satellites' classes.
            EXPECT_EQ(countIn<Satellite>(*serverController().satelliteGroup), satellites + (satellitesBuilt ? 1 : 0));
            frames(2);
            EXPECT_EQ(boss->state == 9, stage == c.movingStage) << stage;
        }
        ASSERT_TRUE(runToNextEdge(*boss));
        for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client(0))}) {
            const auto* seen = copyOn(*role, boss);
            ASSERT_NE(seen, nullptr);
            EXPECT_EQ(seen->faceSignX, c.nextSignX);
            EXPECT_EQ(seen->faceSignY, c.nextSignY);
            EXPECT_FLOAT_EQ(seen->angleOffset, -float(c.nextSignX) * 1.5707964f);
        }
        EXPECT_TRUE(drawsAgree());
        endGame();
        startGame(2);
    }
}

TEST_F(BossHenterpriseWave, AfterItsWithdrawalEachMeetingSwoopsThroughTheCentreWhereShotsReachItsHull)
{
    // The wave, the drift state and the state the drift leads to.
    struct Case {
        int32_t wave;
        int32_t drift;
        int32_t after;
    };
    for (const Case& c : {Case{9, 7, 8}, Case{69, 5, 6}, Case{119, 5, 6}}) {
        SCOPED_TRACE(c.wave);
        ASSERT_TRUE(playWave(c.wave));
        auto* boss = findIn<BossHenterpriseEncounter>(serverRole());
        ASSERT_NE(boss, nullptr);
        ASSERT_TRUE(runUntil([&] { return boss->state == c.drift; }, int(30 / kStep)));
        const auto* hull = static_cast<CollisionCircle*>(boss->collisionCircles.firstChild);
        ASSERT_NE(hull, nullptr);
        float nearest = 1e9f;
        bool inReach = false;
        // The slow second meeting drifts and swoops at 40 units a second.
        ASSERT_TRUE(runUntil(
            [&] {
                nearest = std::min(nearest, boss->position.length());
                inReach = inReach || hull->inPlayArea;
                return boss->state == c.after;
            },
            int(90 / kStep)));
        EXPECT_LT(nearest, 5.0f);
        EXPECT_TRUE(inReach);
        endGame();
        startGame(2);
    }
}

TEST_F(BossHenterpriseWave, TheFinalMeetingLeavesAWreckThatBlowsUpInPlaceAndEndsTheCampaignsLastWave)
{
    ASSERT_TRUE(playWave(119));
    auto* boss = findIn<BossHenterpriseC>(serverRole());
    ASSERT_NE(boss, nullptr);
    kill(*boss);
    frames(2);
    BossHenterpriseWreck* wreck = findIn<BossHenterpriseWreck>(serverRole());
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->finalWreck);
    const V3 diedAt = wreck->position;
    // It burns in place for 13 s after its 0.7 s of sparks, then blows up, removes itself and the wave is over.
    int32_t framesAlive = 0;
    V3 lastSeen = diedAt;
    ASSERT_TRUE(runUntil(
        [&] {
            const BossHenterpriseWreck* alive = findIn<BossHenterpriseWreck>(serverRole());
            if (alive) {
                ++framesAlive;
                lastSeen = alive->position;
            }
            return alive == nullptr;
        },
        int(20 / kStep)));
    EXPECT_NEAR(framesAlive * kStep, 13.7, 0.1);
    EXPECT_NEAR(lastSeen.x, diedAt.x, 1);
    EXPECT_NEAR(lastSeen.y, diedAt.y, 1);
    ASSERT_TRUE(runToWaveEnd(int(10 / kStep)));
    EXPECT_EQ(findIn<BossHenterpriseWreck>(serverRole()), nullptr);
}

TEST_F(BossHenterpriseWave, EachBulletAttackPutsItsBulletsIntoTheEnemyBulletGroupOnEveryPeer)
{
    auto* boss =
        spawn<BossHenterpriseA>(&GameController::enemyGroup, [](BossHenterpriseA* made) { made->construct(); });
    expectAttacksMakeBullets(*boss,
                             {
                                 {BossHenterprise::ATTACK_LIGHTNING, enemyBulletsIn<BulletElectricityArcBeam1>, 1},
                                 {BossHenterprise::ATTACK_TAPER_PAIR, enemyBulletsIn<BulletTaperPink>, 2},
                                 {BossHenterprise::ATTACK_TAPER_VOLLEY, enemyBulletsIn<BulletTaperPink>,
                                  BossHenterprise::kCannons},
                                 // Aimed at a player's ship by the server alone, and spawned to the clients.
                                 {BossHenterprise::ATTACK_ENERGY_BALL, enemyBulletsIn<BulletEnergyBall>, 1},
                             });
}

TEST_F(BossHenterpriseWave, AShipBossCopiedWithoutItsConstructCallIgnoresItsScript)
{
    // What a faulty or hostile peer can send: the object, then a state change, but no construct call.
    auto* boss = spawn<BossHenterpriseA>(&GameController::enemyGroup, [](BossHenterpriseA*) {});
    for (int32_t state = 1; state <= 10; ++state) {
        onServer([&] { boss->local_gotoState(state, 0); });
        frames(1);
    }
    EXPECT_EQ(copyOn(client(0), boss)->state, 10);
}

}  // namespace

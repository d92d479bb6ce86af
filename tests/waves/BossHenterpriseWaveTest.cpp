#include <algorithm>
#include <vector>

#include "WaveSession.h"
#include "base/CollisionCircle.h"
#include "enemies/BossHenterpriseA.h"
#include "enemies/BossHenterpriseBack.h"
#include "enemies/BossHenterpriseWreck.h"
#include "enemies/ChickMinion.h"
#include "enemies/Egg5.h"
#include "enemies/FeatherVariant.h"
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

    template <class T>
    static T* findIn(NetRole& role)
    {
        for (const auto& [uid, object] : role.objects) {
            if (auto* found = dynamic_cast<T*>(object); found && !found->bPendingDelete) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    static int32_t countIn(const VyrBase& node)
    {
        int32_t count = 0;
        for (BasicLink* child = node.firstChild; child; child = child->next) {
            count += dynamic_cast<T*>(static_cast<VyrBase*>(child)) != nullptr ? 1 : 0;
        }
        return count;
    }

    // Player 0's ship hits the boss's hull for `damage`, as a bullet would.
    void hitBoss(BossHenterprise& boss, int32_t damage)
    {
        onServer([&] {
            auto* circle = static_cast<CollisionCircle*>(boss.collisionCircles.firstChild);
            circle->damageHost(playerOf(0)->getShip(), damage, 0, false, boss.position);
        });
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
            if (boss->health > 0 && !boss->bPendingDelete) {
                hitBoss(*boss, 1000);
            }
            return findIn<BossHenterpriseA>(serverRole()) == nullptr;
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

}  // namespace

#include <algorithm>
#include <cmath>
#include <vector>

#include "WaveSession.h"
#include "base/CollisionCircle.h"
#include "base/SessionTexts.h"
#include "effects/BeamEffect.h"
#include "effects/SpeechBubble.h"
#include "effects/WarningStrip.h"
#include "enemies/BossHenperorA.h"
#include "enemies/BulletForceFieldBeam4.h"
#include "enemies/BulletTaperChainedBeam3.h"
#include "language/TextIds.h"
#include "objects/CollectibleFood.h"
#include "player/PlayerObject.h"
#include "support/GameFixture.h"

namespace {

using State = GameController::State;

class BossHenperorWave : public WaveSession {
protected:
    template <class T>
    static int32_t countIn(const VyrBase& node)
    {
        int32_t count = 0;
        for (BasicLink* child = node.firstChild; child; child = child->next) {
            count += dynamic_cast<T*>(static_cast<VyrBase*>(child)) != nullptr ? 1 : 0;
        }
        return count;
    }

    static BossHenperorA* bossIn(NetRole& role)
    {
        for (const auto& [uid, object] : role.objects) {
            if (auto* boss = dynamic_cast<BossHenperorA*>(object); boss && !boss->bPendingDelete) {
                return boss;
            }
        }
        return nullptr;
    }
};

TEST_F(BossHenperorWave, TheEmperorHenRisesCyclesItsAttacksOnEveryPeerAndDiesAtItsHealth)
{
    startGame(2);
    ASSERT_TRUE(introduceWave(49));
    frames(2);
    // The danger banner below the middle is the clients' own.
    EXPECT_EQ(countIn<WarningStrip>(*controllerOf(client(0)).particleGroup), 1);
    EXPECT_EQ(countIn<WarningStrip>(*serverController().particleGroup), 0);
    ASSERT_TRUE(runToState(State::STATE_WAVE_IN_PROGRESS));
    BossHenperorA* boss = bossIn(serverRole());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->health, 140000);
    EXPECT_LT(boss->position.y, serverController().getVisibleRect().bottom);

    // It starts rising to the middle 4 s after it was made, then cycles 2, 3, 4, 5 with 6, 2, 2 and 4 s between.
    std::vector<int32_t> order;
    std::vector<double> at;
    double t = 0;
    int32_t last = boss->state;
    bool warned = false;
    ASSERT_TRUE(runUntil(
        [&] {
            t += kStep;
            if (boss->state != last) {
                last = boss->state;
                order.push_back(last);
                at.push_back(t);
                if (last == 3) {
                    frames(1);
                    // Five warning beams on the client, none on the server, turned alike by the shared spin.
                    const auto* seen = copyOn(client(0), boss);
                    warned = seen && seen->beamSpin == boss->beamSpin &&
                             countIn<BeamEffect>(*controllerOf(client(0)).particleGroup) == 5 &&
                             countIn<BeamEffect>(*serverController().particleGroup) == 0;
                }
            }
            return order.size() == 6;
        },
        int(60 / kStep)));
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 5, 2}));
    // (The wave is in progress 0.1 s after the boss was made.)
    EXPECT_NEAR(at[0], 3.9, 0.1);
    EXPECT_NEAR(at[2] - at[1], 6.0, 0.1);
    EXPECT_NEAR(at[3] - at[2], 2.0, 0.1);
    EXPECT_NEAR(at[4] - at[3], 2.0, 0.1);
    EXPECT_NEAR(at[5] - at[4], 4.0, 0.1);
    EXPECT_TRUE(warned);
    // It stays in the middle, bobbing by its breath alone.
    EXPECT_NEAR(boss->position.x, 0, 0.5);
    EXPECT_LE(std::abs(boss->position.y), 16.5f);
    EXPECT_TRUE(drawsAgree());

    // Steady damage kills it at its health; it leaves its carried food and the wave ends.
    const int32_t food = countIn<CollectibleFood>(*serverController().collectibleGroup);
    ASSERT_TRUE(runUntil(
        [&] {
            BossHenperorA* alive = bossIn(serverRole());
            if (alive) {
                onServer([&] {
                    auto* circle = static_cast<CollisionCircle*>(alive->collisionCircles.firstChild);
                    circle->damageHost(playerOf(0)->getShip(), 2000, 0, false, alive->position);
                });
            }
            return alive == nullptr;
        },
        600));
    EXPECT_GT(countIn<CollectibleFood>(*serverController().collectibleGroup), food);
    ASSERT_TRUE(runToWaveEnd(int(10 / kStep)));
    EXPECT_EQ(bossIn(client(0)), nullptr);
}

// A solo game with the program's fonts, so that the ship can say something.
class BossHenperorTaunts : public GameFixture {
protected:
    void SetUp() override
    {
        withProgramData = true;
        GameFixture::SetUp();
        startGame(1);
    }
};

TEST_F(BossHenperorTaunts, WhenItSpinsTheWorldTheSoloShipSaysOneOfItsThreeTaunts)
{
    auto* boss = spawn<BossHenperorA>(&GameController::enemyGroup, [](BossHenperorA* made) { made->construct(); });
    const PlayerObject* ship = PlayerObject::shipOf(playerOf(0, &client()));
    EXPECT_FALSE(ship->speechBubble);
    onServer([&] {
        boss->local_gotoState(0, 0);
        boss->local_gotoState(5, 0);
    });
    frames(2);
    ASSERT_TRUE(ship->speechBubble);
    // A bubble without a duration shows 0.1 s for each character (at least 2.5 s): the length tells the taunt.
    std::vector<double> taunts;
    onClient([&] {
        for (int32_t id : {TXT_BUBBLEHENPEROR1, TXT_BUBBLEHENPEROR2, TXT_BUBBLEHENPEROR3}) {
            taunts.push_back(std::max(2.5, 0.1 * double(sessionText(id).size())));
        }
    });
    const double shown = ship->speechBubble->timeLeft;
    EXPECT_TRUE(std::ranges::any_of(taunts, [&](double t) { return std::abs(t - shown) < 0.05; }))
        << shown << " s is no taunt's";
    EXPECT_TRUE(drawsAgree());
}

TEST_F(BossHenperorWave, ItsForceFieldAndChainedBeamsGoIntoTheEnemyBulletGroupOnEveryPeer)
{
    startGame(2);
    auto* boss = spawn<BossHenperorA>(&GameController::enemyGroup, [](BossHenperorA* made) { made->construct(); });
    expectAttacksMakeBullets(*boss, {
                                        {BossHenperorA::ATTACK_FORCE_FIELD, enemyBulletsIn<BulletForceFieldBeam4>, 1},
                                        {BossHenperorA::ATTACK_CHAINED_BEAMS, enemyBulletsIn<BulletTaperChainedBeam3>,
                                         BossHenperorA::kBeams},
                                    });
}

}  // namespace

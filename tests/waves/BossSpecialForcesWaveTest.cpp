/*
 * Runs the special forces boss in a networked game session and checks its attack cycle, the
 * bullets it throws, its rewards and its tougher paired form. Two tests start a numbered wave and
 * let the boss act on its own timers, reading the server's object frame by frame; the other two
 * spawn bosses straight into the enemy group and drive their attacks directly. State is changed on
 * the server, and a few frames must run before a client's copy is compared. The wave tests finish
 * by hitting the bosses until they are gone.
 */
#include <cmath>
#include <vector>

#include "WaveSession.h"
#include "core/MathConstants.h"
#include "enemies/BossSpecialForcesBoth.h"
#include "enemies/BossSpecialNeedsBoth.h"
#include "enemies/BulletGrenade.h"
#include "enemies/BulletRamboKnife.h"
#include "objects/CollectibleFood.h"
#include "objects/CollectibleGift.h"

namespace {

using State = GameController::State;

class BossSpecialForcesWave : public WaveSession {
protected:
    // Hits the enemy's first circle once a frame until it is gone; false when it lives on.
    bool beatDown(Enemy& enemy, int32_t damage)
    {
        // The id is kept instead of the reference because the enemy may be destroyed between
        // frames; each frame looks it up again, and a null result counts as beaten.
        const int32_t id = enemy.objectUID;
        return runUntil(
            [&] {
                auto* alive = dynamic_cast<Enemy*>(serverRole().lookupObject(id));
                if (alive && !alive->bPendingDelete) {
                    hit(*alive, damage);
                }
                // Tested after the hit, so the killing blow ends the loop in the same frame. If
                // each hit of 2000 lands in full, 80000 health takes 40 of the 600 frames allowed.
                return !alive || alive->bPendingDelete;
            },
            600);
    }
};

TEST_F(BossSpecialForcesWave, ItComesDownCyclesItsAttacksOnEveryPeerAndDiesLeavingItsRewards)
{
    startGame(2);
    ASSERT_TRUE(playWave(19));
    BossSpecialForcesA* boss = findIn<BossSpecialForcesA>(serverRole());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->health, 80000);
    EXPECT_EQ(boss->points, 50000);
    EXPECT_EQ(boss->state, BossSpecialForcesA::ENTER);
    const WorldRect view = serverController().getVisibleRect();
    // The bound is a quarter of the view's height above y = 0: in a view 600 high the boss must be
    // above 150.
    EXPECT_GT(boss->position.y, 0.5f * (view.top - view.bottom) / 2);

    // Once down, it warns, throws grenades, flies, shakes, throws knives and flies again, around and around.
    std::vector<int32_t> order;
    // Runs index for index with order, so at[i + 1] - at[i] is how long the state order[i] lasted,
    // to within a frame.
    std::vector<double> at;
    double t = 0;
    int32_t last = boss->state;
    int32_t knives = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            t += kStep;
            if (boss->state != last) {
                last = boss->state;
                order.push_back(last);
                at.push_back(t);
                // Counted on the very frame the change is seen, so the knives must be thrown on
                // entering the state, not later in it.
                if (last == BossSpecialForcesA::KNIVES) {
                    knives = enemyBulletsIn<BulletRamboKnife>(serverRole());
                }
            }
            // The seventh change is the one that closes the cycle: six different states, then
            // state 3 again.
            return order.size() == 7;
        },
        int(90 / kStep)));
    EXPECT_EQ(order, (std::vector<int32_t>{3, 4, 2, 6, 7, 5, 3}));
    // Read with order, the four gaps say that state 3 lasts 0.7 s, state 4 lasts 0.1 s, and states
    // 6 and 7 last a second each. The flights, states 2 and 5, are not timed.
    EXPECT_NEAR(at[1] - at[0], 0.7, 0.05);
    EXPECT_NEAR(at[2] - at[1], 0.1, 0.05);
    EXPECT_NEAR(at[4] - at[3], 1.0, 0.05);
    EXPECT_NEAR(at[5] - at[4], 1.0, 0.05);
    EXPECT_EQ(knives, 2);
    frames(2);
    EXPECT_EQ(copyOn(client(0), boss)->state, boss->state);
    EXPECT_TRUE(drawsAgree());
    EXPECT_TRUE(clientsHoldWorld());

    // Beaten, it leaves its gift and its food, and the wave ends.
    const int32_t food = countIn<CollectibleFood>(*serverController().collectibleGroup);
    const int32_t gifts = countIn<CollectibleGift>(*serverController().collectibleGroup);
    ASSERT_TRUE(beatDown(*boss, 2000));
    // Measured against the counts from before the kill, so collectibles already in play don't
    // matter: at least one more food, exactly one more gift.
    EXPECT_GT(countIn<CollectibleFood>(*serverController().collectibleGroup), food);
    EXPECT_EQ(countIn<CollectibleGift>(*serverController().collectibleGroup), gifts + 1);
    ASSERT_TRUE(runToWaveEnd(int(10 / kStep)));
    EXPECT_EQ(findIn<BossSpecialForcesA>(client(0)), nullptr);
}

TEST_F(BossSpecialForcesWave, ItsGrenadesAndItsKnifePairReachEveryPeerAndTheKnivesFlankTheLineToAShip)
{
    startGame(2);
    auto* boss =
        spawn<BossSpecialForcesA>(&GameController::enemyGroup, [](BossSpecialForcesA* made) { made->construct(); });
    // Brought into view at once (knives out of view go at once).
    onServer([&] { boss->navigator->jumpTo(V3(), 0, nullptr); });
    frames(2);
    expectAttacksMakeBullets(*boss, {
                                        {BossSpecialForcesA::ATTACK_GRENADES, enemyBulletsIn<BulletGrenade>,
                                         BossSpecialForcesA::kGrenades},
                                        {BossSpecialForcesA::ATTACK_KNIVES, enemyBulletsIn<BulletRamboKnife>, 2},
                                    });
    std::vector<BulletRamboKnife*> knives;
    for (BasicLink* child = serverController().enemyBulletGroup->firstChild; child; child = child->next) {
        if (auto* knife = dynamic_cast<BulletRamboKnife*>(static_cast<VyrBase*>(child))) {
            knives.push_back(knife);
        }
    }
    // Must stop the test on failure, since the checks below index both knives.
    ASSERT_EQ(knives.size(), 2u);
    // Both fly at the knife speed along the same heading; the line between them is square to it and 50 long,
    // centred on the line through the boss along that heading.
    EXPECT_FLOAT_EQ(knives[0]->speed, boss->knifeSpeed);
    EXPECT_NEAR(knives[0]->heading, knives[1]->heading, 1e-4);
    const V3 gap = knives[1]->position - knives[0]->position;
    // A unit vector along the flight, so its dot product with the gap is the distance one knife is
    // ahead of the other. With heading 0 it is (1, 0), and the gap has to be about (0, 50) or (0,
    // -50).
    const V3 along(std::cos(knives[0]->heading), std::sin(knives[0]->heading), 0);
    EXPECT_NEAR(std::hypot(gap.x, gap.y), 2 * BossSpecialForcesA::kKnifeSpacing, 0.5);
    EXPECT_NEAR(gap.x * along.x + gap.y * along.y, 0, 0.5);
}

TEST_F(BossSpecialForcesWave, TheBrothersWaveBringsBothTougherBossesInOrderAndEndsWhenBothAreBeaten)
{
    startGame(2);
    ASSERT_TRUE(playWave(89));
    auto* forces = findIn<BossSpecialForcesBoth>(serverRole());
    auto* needs = findIn<BossSpecialNeedsBoth>(serverRole());
    ASSERT_NE(forces, nullptr);
    ASSERT_NE(needs, nullptr);
    // Ids grow as objects are made, so the lower id shows which brother was created first.
    EXPECT_LT(forces->objectUID, needs->objectUID);
    for (const Enemy* boss : {static_cast<Enemy*>(forces), static_cast<Enemy*>(needs)}) {
        EXPECT_EQ(boss->health, 125000);
        EXPECT_EQ(boss->points, 125000);
    }
    EXPECT_FLOAT_EQ(forces->knifeSpeed, 300);
    // Gives the zoom a second to reach its value for this wave before it is read.
    frames(int(1 / kStep));
    EXPECT_NEAR(serverController().zoomFactor, 1.5f, 0.01f);
    ASSERT_TRUE(beatDown(*forces, 5000));
    // One brother's death must not end the wave while the other lives.
    EXPECT_EQ(serverController().state, State::STATE_WAVE_IN_PROGRESS);
    ASSERT_TRUE(beatDown(*needs, 5000));
    ASSERT_TRUE(runToWaveEnd(int(10 / kStep)));
}

TEST_F(BossSpecialForcesWave, SpecialBossesCopiedWithoutTheirConstructCallIgnoreTheirScripts)
{
    startGame(2);
    // What a faulty or hostile peer can send: the object, then state changes and attacks, but no construct call.
    auto* forces = spawn<BossSpecialForcesA>(&GameController::enemyGroup, [](BossSpecialForcesA*) {});
    auto* needs = spawn<BossSpecialNeedsA>(&GameController::enemyGroup, [](BossSpecialNeedsA*) {});
    // Each pass pairs a state with the attack numbered one lower, from state 1 with attack 0 to
    // state 7 with attack 6, then runs a frame so that both bosses tick in that state.
    for (int32_t state = 1; state <= 7; ++state) {
        onServer([&] {
            forces->local_gotoState(state, 0);
            needs->local_gotoState(state, 0);
            forces->attack(forces->position, state - 1);
            needs->attack(needs->position, state - 1);
        });
        frames(1);
    }
    // The state number itself still has to reach the client, although the bosses were never
    // constructed.
    EXPECT_EQ(copyOn(client(0), forces)->state, 7);
    EXPECT_EQ(copyOn(client(0), needs)->state, 7);
}

}  // namespace

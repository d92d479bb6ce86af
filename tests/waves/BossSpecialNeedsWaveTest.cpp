/*
 * Checks the special needs boss: the order and timing of its states, where and when it leaves
 * droppings, and the face it shows when hurt. The first test plays its wave and samples the server
 * once a frame, sorting newly made droppings by the state the boss is in, then compares the peers.
 * The second spawns the boss directly and watches a client's copy after a single hit. The pointers
 * to droppings are used before further frames run, since those may delete the objects.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "WaveSession.h"
#include "core/MathConstants.h"
#include "enemies/BossSpecialNeedsA.h"
#include "enemies/BulletDroppings.h"
#include "media/Texture.h"

namespace {

class BossSpecialNeedsWave : public WaveSession {
protected:
    static std::vector<BulletDroppings*> droppingsIn(NetRole& role)
    {
        std::vector<BulletDroppings*> found;
        for (BasicLink* child = controllerOf(role).enemyBulletGroup->firstChild; child; child = child->next) {
            if (auto* dropping = dynamic_cast<BulletDroppings*>(static_cast<VyrBase*>(child))) {
                found.push_back(dropping);
            }
        }
        return found;
    }

    bool inView(const V3& p)
    {
        const WorldRect r = serverController().getVisibleRect();
        // Half open on both axes: a point exactly on the left or top edge is in view, one on the
        // right or bottom edge is not.
        return r.left <= p.x && p.x < r.right && r.bottom < p.y && p.y <= r.top;
    }
};

TEST_F(BossSpecialNeedsWave, ItSweepsDroppingOnlyInViewRingsSixteenDroppingsAndWandersOnEveryPeer)
{
    startGame(2);
    ASSERT_TRUE(playWave(29));
    BossSpecialNeedsA* boss = findIn<BossSpecialNeedsA>(serverRole());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->health, 100000);
    EXPECT_EQ(boss->points, 75000);
    EXPECT_GT(boss->position.y, serverController().getVisibleRect().top);

    // Sweeps 4 s after it cried out; droppings fall while it is in view, never while it is outside.
    std::vector<int32_t> order;
    std::vector<double> at;
    double t = 0;
    int32_t last = boss->state;
    // The droppings made since the last look (ids only grow).
    int32_t newestSeen = -1;
    const auto fresh = [&] {
        std::vector<BulletDroppings*> made;
        // The limit is frozen for the whole pass, so the group's order doesn't matter. With a
        // limit of 4 and ids 7 then 5, both are taken; testing against the moving newestSeen would
        // lose 5.
        const int32_t newest = newestSeen;
        for (BulletDroppings* dropping : droppingsIn(serverRole())) {
            if (dropping->objectUID > newest) {
                made.push_back(dropping);
                newestSeen = std::max(newestSeen, dropping->objectUID);
            }
        }
        return made;
    };
    int32_t droppedOutside = 0;
    int32_t droppedInside = 0;
    // The heading and speed of each dropping of the ring, in the order made.
    std::vector<std::pair<float, float>> ring;
    ASSERT_TRUE(runUntil(
        [&] {
            t += kStep;
            const std::vector<BulletDroppings*> made = fresh();
            // Uses the state from before this frame's change, so droppings made on the frame that
            // leaves the sweeps still count towards them.
            if (last == BossSpecialNeedsA::SWEEPS) {
                (inView(boss->position) ? droppedInside : droppedOutside) += int32_t(made.size());
            }
            if (boss->state != last) {
                last = boss->state;
                order.push_back(last);
                at.push_back(t);
            }
            // Comes after last is updated, so a ring made on the very frame of the change is
            // caught. Only the first batch that isn't empty is kept, which means all its droppings
            // must appear in one frame.
            if (last == BossSpecialNeedsA::RING && ring.empty()) {
                for (const BulletDroppings* dropping : made) {
                    ring.emplace_back(dropping->heading, dropping->speed);
                }
            }
            return last == BossSpecialNeedsA::WANDER;
        },
        int(90 / kStep)));
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // Timed from the end of playWave, not from the boss's creation. The gaps below give state 3
    // one second and state 4 three.
    EXPECT_NEAR(at[0], 3.9, 0.1);
    EXPECT_NEAR(at[3] - at[2], 1.0, 0.05);
    EXPECT_NEAR(at[4] - at[3], 3.0, 0.05);
    EXPECT_EQ(droppedOutside, 0);
    EXPECT_GT(droppedInside, 10);
    ASSERT_EQ(ring.size(), size_t(BossSpecialNeedsA::kRingDroppings));
    for (size_t i = 0; i < ring.size(); ++i) {
        // The ring starts at heading 0 and goes round in equal steps of a sixteenth of a turn, so
        // dropping 4 flies at a quarter turn.
        EXPECT_NEAR(ring[i].first, kTwoPi * float(i) / 16, 1e-3) << i;
        EXPECT_FLOAT_EQ(ring[i].second, 100);
    }

    // Wandering, it drops four droppings a second, alike on every peer.
    fresh();
    frames(int(2 / kStep));
    const size_t dropped = fresh().size();
    // Four a second for two seconds makes 8; 7 is accepted because the window need not start in
    // step with the drop timer.
    EXPECT_GE(dropped, 7u);
    EXPECT_LE(dropped, 8u);
    for (NetRole* role : peers()) {
        EXPECT_EQ(droppingsIn(*role).size(), droppingsIn(serverRole()).size());
    }
    EXPECT_TRUE(drawsAgree());

    kill(*boss);
    ASSERT_TRUE(runToWaveEnd(int(10 / kStep)));
    EXPECT_TRUE(droppingsIn(client(0)).empty());
}

TEST_F(BossSpecialNeedsWave, AHurtBossHoldsItsLastCryingFaceThenCriesAgainFromTheMiddle)
{
    startGame(1);
    auto* boss =
        spawn<BossSpecialNeedsA>(&GameController::enemyGroup, [](BossSpecialNeedsA* made) { made->construct(); });
    frames(2);
    hit(*boss, 10);
    frames(2);
    const BossSpecialNeedsA* shown = copyOn(client(0), boss);
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(shown->figure.pain, 0);
    // While there is pain the head is held on the last skin of its sheet, whatever the crying
    // cycle would show.
    EXPECT_EQ(shown->figure.head.pSkin, shown->figure.headSheet->skins.back());
    // The pain fades in half a second; the cycle then runs on from its middle.
    frames(int(0.5 / kStep) + 2);
    EXPECT_EQ(shown->figure.pain, 0);
    EXPECT_GT(shown->cryPhase, 0.5);
    // Four frames beyond the half second have run since the hit, two before the first look and two
    // after the fade, so a phase that restarts at 0.5 stays within five steps of it.
    EXPECT_LT(shown->cryPhase, 0.5 + 5 * kStep);
}

}  // namespace

/*
 * Covers two enemies that move freely: feathers, which shots push and spin but seldom destroy, and
 * footballs, which are held, kicked and fly out below the view. Feather tests choose the shooter's
 * heading and the hit point separately, since the push follows from both. The football fixture
 * builds on the feather one and adds a holder craft whose presence decides the ball's fate before
 * the kick. Objects that may be deleted are tracked by id on each role.
 */
#include <cmath>
#include <string>

#include "support/EnemyPlay.h"
#include "core/MathConstants.h"
#include "core/ChildIterator.h"
#include "scene/ContextBlender.h"
#include "media/Camera.h"
#include "enemies/Feather.h"
#include "enemies/FootballFree.h"
#include "objects/CollectibleFloatingCoin.h"
#include "objects/NavGotoLine.h"
#include "objects/Navigator.h"

namespace {

class DriftingEnemies : public EnemyPlay {
protected:
    // A feather made by the creation sequence, before any frame has run: one that leaves the view may be gone
    // after the next.
    Feather* spawnFeather(const V3& at, float speed = 0, float heading = 0, int32_t coin = 0)
    {
        return spawn<Feather>(&GameController::enemyGroup,
                              [&](Feather* f) { f->construct(at, speed, heading, 1.0f, coin); });
    }

    Feather* featherAt(const V3& at, float speed = 0, float heading = 0, int32_t coin = 0)
    {
        Feather* feather = spawnFeather(at, speed, heading, coin);
        frames(2);
        return feather;
    }

    // The shooter fires along `heading` as far as hits go.
    void aimShooter(float heading)
    {
        onServer([&] { shooter->heading = heading; });
    }
};

TEST_F(DriftingEnemies, OnlyABlastOrADamageWithoutKindDestroysAFeather)
{
    // Only 32 and 0 destroy; each of the other single-bit kinds must leave the feather alive. The
    // damage is 10000 throughout, so survival cannot come from a hit that was too weak.
    const std::pair<int32_t, bool> kinds[] = {{1, false},  {2, false},  {4, false}, {8, false}, {16, false},
                                              {64, false}, {128, false}, {32, true}, {0, true}};
    for (const auto& [kind, destroys] : kinds) {
        SCOPED_TRACE(kind);
        Feather* feather = featherAt(V3(0, 0, 0));
        const int32_t uid = feather->objectUID;
        hit(*feather, 10000, kind);
        frames(3);
        for (NetRole* role : roles()) {
            EXPECT_EQ(role->lookupObject(uid) == nullptr, destroys);
        }
        if (!destroys) {
            // A surviving feather is removed, so that the next round's hit meets only its own.
            onServer([&] { feather->bPendingDelete = true; });
            frames(2);
        }
    }
}

TEST_F(DriftingEnemies, TheFirstShotKnocksTheCoinOutOfAFeatherAndNoLaterOne)
{
    Feather* feather = featherAt(V3(0, 0, 0), 0, 0, 2);
    aimShooter(kHalfPi);
    hitAt(*feather, V3(0, -10, 0), 5, 2);
    frames(3);
    // The same shot again. The first one set coinKind to 0, so this one must find nothing to knock
    // out and the count stays at one coin per role.
    hitAt(*feather, V3(0, -10, 0), 5, 2);
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_EQ(floatingCoins(*role), 1);
    }
    EXPECT_EQ(feather->coinKind, 0);
}

TEST_F(DriftingEnemies, AShotAlongTheCentreLinePushesTheFeatherWithoutSpin)
{
    Feather* feather = featherAt(V3(0, 0, 0));
    aimShooter(kHalfPi);
    // The spin is cleared on each copy first, so that whatever is measured afterwards comes from
    // the shot.
    onEveryCopy(feather, [](Feather& seen) { seen.spinRate = 0; });
    // Hit 10 units below the centre and fired straight up, the line of the shot runs through the
    // centre: there is no lever arm, so the whole push of 150 goes into y and none into spin.
    hitAt(*feather, V3(0, -10, 0), 5, 2);
    frames(2);
    onEveryCopy(feather, [](Feather& seen) {
        EXPECT_NEAR(seen.velocity.x, 0, 0.5);
        EXPECT_NEAR(seen.velocity.y, 150, 0.5);
        EXPECT_NEAR(seen.spinRate, 0, 0.01);
    });
}

TEST_F(DriftingEnemies, AGrazingShotSpinsTheFeatherAndLeavesItMovingAtLeastTheLeastSpeed)
{
    Feather* feather = featherAt(V3(0, 0, 0));
    aimShooter(kHalfPi);
    onEveryCopy(feather, [](Feather& seen) { seen.spinRate = 0; });
    // Fired upwards 30 units left of the centre, the shot has a lever arm. With the arm (-30, 0)
    // and the direction (0, 1) the cross product is negative, hence a spin of -1, while the speed
    // comes out at the least value of 75 instead of 150.
    hitAt(*feather, V3(-30, 0, 0), 5, 2);
    frames(2);
    onEveryCopy(feather, [](Feather& seen) {
        EXPECT_NEAR(std::hypot(seen.velocity.x, seen.velocity.y), 75, 0.5);
        EXPECT_NEAR(seen.spinRate, -1, 0.01);
    });
}

TEST_F(DriftingEnemies, AFeatherOutsideTheViewGoesOnlyWhileMovingAway)
{
    const WorldRect view = serverController().visibleRect;
    // Visibility is measured through the active camera, as where the game is drawn; no frame is drawn here.
    Camera::active = serverController().scene->camera;
    // Both feathers start at the same point with the same speed and differ only in heading, so
    // direction alone decides which one is removed.
    const int32_t leavingId = spawnFeather(V3(view.left - 300, 0, 0), 10, kPi)->objectUID;
    const int32_t returningId = spawnFeather(V3(view.left - 300, 0, 0), 10, 0)->objectUID;
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_EQ(role->lookupObject(leavingId), nullptr);
        EXPECT_NE(role->lookupObject(returningId), nullptr);
    }
    // The active camera is static and would otherwise go on pointing into this test's scene after
    // the test has ended.
    Camera::active = nullptr;
}

class Footballs : public DriftingEnemies {
protected:
    FootballFree* ballHeldBy(GameObject* holder, double kickDelay)
    {
        FootballFree* ball = spawn<FootballFree>(&GameController::enemyGroup, [&](FootballFree* b) {
            b->construct(holder, kickDelay, V3(0, 0, 0));
            // The ball is put at the holder's place within the spawn callback, before any frame
            // has run.
            b->navigator->jumpTo(V3(0, 100, 0), 0, nullptr);
        });
        frames(2);
        return ball;
    }

    TestCraft* holderAt(const V3& at)
    {
        return spawn<TestCraft>(&GameController::enemyGroup,
                                [&](TestCraft* craft) { craft->construct(true, at.x, at.y, 1, 5); });
    }
};

TEST_F(Footballs, ABallWhoseHolderGoesBeforeTheKickPopsWithoutPoints)
{
    TestCraft* holder = holderAt(V3(0, 100, 0));
    FootballFree* ball = ballHeldBy(holder, 2.0);
    const int32_t uid = ball->objectUID;
    // The kick is due only after 2 seconds, so the ball is still held when its holder is deleted.
    onServer([&] { holder->bPendingDelete = true; });
    frames(4);
    for (NetRole* role : roles()) {
        EXPECT_EQ(role->lookupObject(uid), nullptr);
        EXPECT_EQ(playerOf(0, role)->score, 0);
    }
}

TEST_F(Footballs, AKickedBallFliesToAPointJustBelowTheViewAndIsRemovedThere)
{
    TestCraft* holder = holderAt(V3(0, 100, 0));
    FootballFree* ball = ballHeldBy(holder, 0.5);
    // A little longer than the kick delay of 0.5 seconds, converted to frames, so the ball has
    // been kicked but is still on its way.
    frames(static_cast<int>(0.6 / kStep));
    const WorldRect view = serverController().getVisibleRect();
    onEveryCopy(ball, [&](FootballFree& seen) {
        EXPECT_EQ(seen.state, FootballFree::BALL_KICKED);
        const NavGotoLine* line = nullptr;
        for (ChildIterator it(seen.navigator); !it.bDone; it.next()) {
            // Keeps the first line found and ignores later ones.
            line = line ? line : dynamic_cast<NavGotoLine*>(it.current);
        }
        ASSERT_NE(line, nullptr);
        // With y pointing up the bottom edge is negative, so 1.1 times it lies lower still: a
        // bottom of -300 gives -330.
        EXPECT_NEAR(line->to.y, 1.1f * view.bottom, 0.5);
        EXPECT_GE(line->to.x, view.left - 0.5f);
        EXPECT_LE(line->to.x, view.right + 0.5f);
    });
    // Takes the x target from the server's ball. It may lie anywhere across the view, so the peers
    // are compared with this value and not with a constant; a client that chose its own target
    // would send the ball elsewhere.
    const float serverX = [&] {
        for (ChildIterator it(ball->navigator); !it.bDone; it.next()) {
            if (auto* line = dynamic_cast<NavGotoLine*>(it.current)) {
                return line->to.x;
            }
        }
        return 0.0f;
    }();
    onEveryCopy(ball, [&](FootballFree& seen) {
        for (ChildIterator it(seen.navigator); !it.bDone; it.next()) {
            if (auto* line = dynamic_cast<NavGotoLine*>(it.current)) {
                EXPECT_NEAR(line->to.x, serverX, 0.5);
            }
        }
    });
    const int32_t uid = ball->objectUID;
    ASSERT_TRUE(runUntil([&] { return serverRole().lookupObject(uid) == nullptr; }, 600));
    EXPECT_EQ(playerOf(0)->score, 0);
}

TEST_F(Footballs, AShotDownBallGivesItsPoints)
{
    // The delay of 5 seconds keeps the ball in its holder's hands until it is shot.
    FootballFree* ball = ballHeldBy(holderAt(V3(0, 100, 0)), 5.0);
    hit(*ball, 5000);
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_EQ(playerOf(0, role)->score, 3000);
    }
}

}  // namespace

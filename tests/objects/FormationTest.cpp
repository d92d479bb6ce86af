/*
 * Checks the paths, grids and navigator commands that move enemies, on the server and on its
 * client. A test spawns a helper or an enemy, appends commands to the enemy's navigator through
 * queue, and runs frames; the navigator works through its commands in order, so a later command
 * becoming active marks the end of the one before. Poses are compared with worked-out positions,
 * with the knot or path point they should follow, or between peers. Times are turned into frames
 * by dividing by kStep, a sixtieth of a second.
 */
#include <cmath>
#include <functional>

#include "support/EnemySession.h"
#include "media/Camera.h"
#include "objects/HelperGrid.h"
#include "objects/HelperPath.h"
#include "objects/NavAttack.h"
#include "objects/NavDelay.h"
#include "objects/NavFigureEight.h"
#include "objects/NavFlyStraight.h"
#include "objects/NavFollowPathTurning.h"
#include "objects/NavFollowPathVariant.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavRemoveOwner.h"
#include "objects/NavRotate.h"
#include "objects/NavStaticJIT.h"
#include "objects/Navigator.h"
#include "core/MathConstants.h"

namespace {

class Formations : public EnemySession {
protected:
    void SetUp() override
    {
        EnemySession::SetUp();
        startGame(1);
    }

    // A command made on the server, appended to the navigator's queue.
    template <class T>
    T* queue(Navigator* navigator, const std::function<void(T*)>& setup)
    {
        T* command = nullptr;
        // The order matters: the command is registered, then given its parameters, then run
        // through the post-replication calls, which thus see the final values, and only then
        // appended. The navigator never gets a half-made command. The pointer returned is the
        // server's object, so tests can compare it with activeCommand().
        onServer([&] {
            command = new T;
            registerNewObject(command);
            setup(command);
            command->local_netPostReplicate();
            command->local_netPostReplicateLate();
            navigator->appendCommand(command);
        });
        return command;
    }

    // A straight path of length 100 along x from the origin.
    HelperPath* spawnPath(float speed, bool looping)
    {
        return spawn<HelperPath>(&GameController::levelObjectGroup, [&](HelperPath* path) {
            // Tangents of a third of the length make x grow evenly with the offset, so offset 0.85
            // lies at x = 85.
            path->addPoint(V3(0, 0, 0), V3(100.0f / 3, 0, 0));
            path->addPoint(V3(100, 0, 0), V3(100.0f / 3, 0, 0));
            // The path starts at offset 0, and speed is in path lengths per second, not in units.
            path->setMotion(0, speed, 0);
            path->setLooping(looping);
        });
    }

    HelperGrid* spawnGrid(bool wave)
    {
        return spawn<HelperGrid>(&GameController::formationGroup, [&](HelperGrid* grid) {
            grid->construct();
            // Three columns and two rows. 100 and 50 are the whole width and height, so columns
            // lie 50 apart, as do the two rows.
            grid->setGridSize(3, 2, 100, 50);
            if (wave) {
                grid->setPostEffectWave(2.0, 0, 10, kTwoPi, kTwoPi, {1, 1, 1, 1, 1, 1, 1, 1});
            }
            grid->navigator->jumpTo(V3(50, 20, 0), 0, nullptr);
        });
    }

    // z is left out of the comparison.
    static void expectNear(const V3& a, const V3& b, float tolerance)
    {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }
};

TEST_F(Formations, APathHelpersOffsetStopsAtTheEndOrWraps)
{
    HelperPath* once = spawnPath(0.5f, false);
    HelperPath* looping = spawnPath(0.5f, true);
    // At half a length per second, 2.5 s make 1.25 lengths: the first path stops at 1 and the
    // looping one is at 0.25.
    frames(static_cast<int>(2.5 / kStep));
    EXPECT_FLOAT_EQ(once->offset, 1.0f);
    EXPECT_NEAR(looping->offset, 0.25f, 2 * kStep);

    // A fixed offset replaces the one reached above, to give round numbers. The argument of
    // evaluate is added to it: 0.1 - 0.25 = -0.15, which wraps to 0.85.
    onEveryCopy(looping, [](HelperPath& p) { p.offset = 0.1f; });
    // Starts away from the expected 0, so that an evaluate that never wrote it would be noticed.
    float heading = 1;
    expectNear(looping->evaluate(-0.25f, &heading), V3(85, 0, 0), 1.0f);
    EXPECT_NEAR(heading, 0, 1e-3);
}

TEST_F(Formations, MembersGluedToAWavingGridStayOnItsKnotsOnEveryPeer)
{
    HelperGrid* grid = spawnGrid(true);
    TestEnemy* corner = spawnEnemy(0, 0, 10);
    TestEnemy* middle = spawnEnemy(0, 0, 10);
    queue<NavGlueToGrid>(corner->navigator, [&](NavGlueToGrid* c) { c->setParameters(grid, 0, 1, false); });
    queue<NavGlueToGrid>(middle->navigator, [&](NavGlueToGrid* c) { c->setParameters(grid, 1, 0, false); });
    V3 firstPose;
    frames(2);
    for (int i = 0; i < 40; ++i) {
        frame();
        if (i == 5) {
            // An early pose, taken once the members are on the grid; the remaining 34 frames give
            // the wave time to move them.
            firstPose = middle->position;
        }
    }
    // The wave moves the knots; the members are on them, on the server and on the client alike.
    EXPECT_GT(std::fabs(middle->position.y - firstPose.y) + std::fabs(middle->position.x - firstPose.x), 0.5f);
    for (NetRole* role : std::initializer_list<NetRole*>{&serverRole(), &client()}) {
        // Each member is held against the grid of its own peer, which allows a tight tolerance.
        // The comparison between peers further down is looser.
        HelperGrid* g = copyOn(*role, grid);
        expectNear(copyOn(*role, corner)->position, g->getKnotPosition(0, 1, nullptr, false), 1e-3f);
        expectNear(copyOn(*role, middle)->position, g->getKnotPosition(1, 0, nullptr, false), 1e-3f);
    }
    expectNear(copyOn(client(), middle)->position, middle->position, 0.5f);
    // Indices are clamped to the grid.
    expectNear(grid->getKnotPosition(-3, 99, nullptr, true), grid->getKnotPosition(0, 1, nullptr, true), 0);

    // Without the grid the members go.
    const int32_t uid = corner->objectUID;
    // The frames after this let the grid go first, then its members, and then the client's copies.
    onServer([&] { grid->bPendingDelete = true; });
    frames(4);
    EXPECT_EQ(serverRole().lookupObject(uid), nullptr);
    EXPECT_EQ(client().lookupObject(uid), nullptr);
}

TEST_F(Formations, AFlatGridLaysItsKnotsOutAroundItsPosition)
{
    HelperGrid* grid = spawnGrid(false);
    frames(3);
    float heading = 1;
    // The grid is centred on (50, 20), so x runs from 0 to 100 and y from 45 down to -5: row 0 is
    // the top one.
    expectNear(grid->getKnotPosition(0, 0, &heading, false), V3(0, 45, 0), 1e-3f);
    EXPECT_NEAR(heading, 0, 1e-5);
    expectNear(grid->getKnotPosition(2, 1, nullptr, false), V3(100, -5, 0), 1e-3f);
    // With this setting the heading follows the columns instead of the rows, a quarter turn away
    // from the 0 checked above.
    onEveryCopy(grid, [](HelperGrid& g) { g.settings.bColumnMajorHeadings = true; });
    grid->getKnotPosition(1, 1, &heading, true);
    EXPECT_NEAR(heading, kTwoPi / 4, 1e-5);
}

// A peer that joins while a grid flies along a path gets the share of the grid that lies behind the path's point,
// so that its grid, and the members glued to it, bend along the path where the others' do.
TEST_F(Formations, AGridsStateCopyCarriesHowItLiesAlongItsPath)
{
    HelperGrid* grid = spawnGrid(false);
    onServer([&] { grid->setDeformBezierAlignment(1.0f); });
    // The player joins after the alignment was set, so the value can reach the new client only
    // with the grid's state.
    addPlayer();
    EXPECT_FLOAT_EQ(copyOn(client(1), grid)->settings.deformBezierAlignment, 1.0f);
}

TEST_F(Formations, AGridBoundToAnObjectGoesWithIt)
{
    TestEnemy* owner = spawnEnemy(0, 0, 10);
    HelperGrid* grid = spawnGrid(false);
    // Only the owner is deleted below; the grid has to follow through this binding.
    onServer([&] { grid->bindLifetimeTo(owner); });
    frames(3);
    const int32_t uid = grid->objectUID;
    onServer([&] { owner->bPendingDelete = true; });
    frames(4);
    EXPECT_EQ(serverRole().lookupObject(uid), nullptr);
    EXPECT_EQ(client().lookupObject(uid), nullptr);
}

TEST_F(Formations, GroupMembersSpreadAlongASharedMovingPath)
{
    // The path itself moves, while the members' own offsets stay fixed relative to it.
    HelperPath* path = spawnPath(0.1f, true);
    auto* group = spawn<EnemyGroup>(&GameController::formationGroup, [](EnemyGroup* g) { g->construct(); });
    std::vector<TestEnemy*> members;
    for (int i = 0; i < 3; ++i) {
        members.push_back(spawnMember(group));
        // Every member gets the same parameters; its place in the group makes the difference. The
        // offsets come out as 0.1, 0.15 and 0.2.
        queue<NavFollowPathVariant>(members.back()->navigator,
                                    [&](NavFollowPathVariant* c) { c->setSpacing(path, 0.1f, 0.05f); });
    }
    frames(30);
    for (NetRole* role : std::initializer_list<NetRole*>{&serverRole(), &client()}) {
        HelperPath* p = copyOn(*role, path);
        for (int i = 0; i < 3; ++i) {
            auto* follow = static_cast<NavFollowPathVariant*>(copyOn(*role, members[i])->navigator->activeCommand());
            ASSERT_NE(follow, nullptr);
            EXPECT_NEAR(follow->offset, 0.1f + 0.05f * i, 1e-3);
            // evaluate adds the path's current offset, so this holds at any moment of the path's
            // movement, on either peer.
            expectNear(copyOn(*role, members[i])->position, p->evaluate(follow->offset, nullptr), 1e-3f);
        }
    }
}

TEST_F(Formations, AFigureOfEightShrinksIntoItsCentre)
{
    TestEnemy* enemy = spawnEnemy(0, 0, 10);
    // The jump comes before the figure is queued, because the figure takes its centre from the
    // pose it starts at.
    onServer([&] { enemy->navigator->jumpTo(V3(10, 20, 0), 0, nullptr); });
    // Half a turn per second, shrinking by a quarter of the full size per second, so the figure is
    // gone after 4 s.
    auto* figure = queue<NavFigureEight>(enemy->navigator, [](NavFigureEight* c) { c->setParameters(100, 0.5f, 0.25f, 0); });
    std::vector<V3> path;
    // Three frames more than the 4 s, for the start and the end of the command.
    const int32_t frameCount = static_cast<int32_t>(4.0 / kStep) + 3;
    for (int i = 0; i < frameCount; ++i) {
        frame();
        path.push_back(enemy->position);
    }
    // It starts from the centre at speed: after one step it is still near it.
    expectNear(path[0], V3(10, 20, 0), 20.0f);
    // A quarter of the way round (0.5 s, the 30th step), the figure is at its right end, shrunk by 1/8.
    expectNear(path[29], V3(10 + 87.5f, 20, 0), 1.0f);
    expectNear(path.back(), V3(10, 20, 0), 1.0f);
    // When the last frame has run, the navigator may or may not have put the finished command
    // behind it; both are fine.
    EXPECT_TRUE(figure->bDone || enemy->navigator->previousCommand() == figure);
    expectNear(copyOn(client(), enemy)->position, enemy->position, 0.5f);
}

TEST_F(Formations, ARotationKeepsItsAngleInOneTurnAndAgreesWithTheServer)
{
    TestEnemy* enemy = spawnEnemy(0, 0, 10);
    // One radian per second backwards, so the angle has to pass below zero and wrap during the
    // test.
    auto* rotate = queue<NavRotate>(enemy->navigator, [](NavRotate* c) { c->setParameters(-1.0f); });
    frames(3);
    const float before = rotate->angle;
    frames(30);
    EXPECT_GE(rotate->angle, 0.0f);
    EXPECT_LT(rotate->angle, kTwoPi);
    // The difference is wrapped because the angle may cross zero in between: from 0.2 it goes to
    // about 5.98, and the difference of -5.78 wraps to 0.5.
    EXPECT_NEAR(InterpolatedValue::wrapAngle(before - rotate->angle), 0.5f, 0.01f);
    frames(static_cast<int>(2.0 / kStep));
    auto* seen = static_cast<NavRotate*>(copyOn(client(), enemy)->navigator->activeCommand());
    EXPECT_NEAR(seen->angle, rotate->angle, 0.05f);
}

TEST_F(Formations, TurningAlongAPathEndsOnTimeAndCanFaceBackwards)
{
    // A path of speed 0 stands still, so the command alone moves the enemy along it.
    HelperPath* path = spawnPath(0, false);
    TestEnemy* enemy = spawnEnemy(0, 0, 10);
    auto* turning = queue<NavFollowPathTurning>(enemy->navigator, [&](NavFollowPathTurning* c) {
        // From offset 0 to 1 at 0.5 per second takes the 2 s checked below.
        c->setParameters(path, 0, 1, InterpolationCurve::Linear, 0.5f, true);
        c->setHalfTurn(true);
    });
    // Queued behind the turn, so the moment it becomes active tells when the turn ended.
    auto* hold = queue<NavDelay>(enemy->navigator, [](NavDelay* c) { c->setParameters(10); });
    int waited = 0;
    ASSERT_TRUE(runUntil([&] { return ++waited, enemy->navigator->activeCommand() == hold; }, 200));
    EXPECT_NEAR(waited * kStep, 2.0, 4 * kStep);
    // The path runs along x with heading 0, and the half turn adds kTwoPi / 2.
    EXPECT_NEAR(turning->angle, kTwoPi / 2, 1e-3);
    // The delay holds the pose where the turn ended.
    frames(10);
    expectNear(enemy->position, V3(100, 0, 0), 1.0f);
}

TEST_F(Formations, FlyingStraightRemovesOnlyWhatHasLeftOffScreen)
{
    TestEnemy* inside = spawnEnemy(0, 0, 10);
    TestEnemy* leaving = spawnEnemy(0, 0, 10);
    const float right = serverController().playRect.right;
    onServer([&] {
        // Thirty frames at 120 per second cover 60 units: this one stays 140 inside the edge,
        // while the other ends 50 beyond it.
        inside->navigator->jumpTo(V3(right - 200, 0, 0), 0, nullptr);
        leaving->navigator->jumpTo(V3(right - 10, 0, 0), 0, nullptr);
    });
    for (TestEnemy* e : {inside, leaving}) {
        queue<NavFlyStraight>(e->navigator, [](NavFlyStraight* c) { c->setParameters(V3(120, 0, 0), true); });
        // Off screen as far as the server can tell.
        e->bSkipVisibility = true;
        e->bVisible = false;
    }
    const int32_t leavingUid = leaving->objectUID;
    // A hidden host keeps the flag it has (here: on screen), its visibility never recomputed.
    TestEnemy* hidden = spawnEnemy(0, 0, 10);
    onServer([&] { hidden->navigator->jumpTo(V3(right - 10, 0, 0), 0, nullptr); });
    queue<NavFlyStraight>(hidden->navigator, [](NavFlyStraight* c) { c->setParameters(V3(120, 0, 0), true); });
    // This one also flies past the edge, but its flag says visible, so it must not be removed.
    hidden->bHidden = true;
    hidden->bVisible = true;
    const int32_t hiddenUid = hidden->objectUID;
    frames(30);
    EXPECT_FALSE(inside->bPendingDelete);
    EXPECT_EQ(serverRole().lookupObject(leavingUid), nullptr);
    EXPECT_NEAR(inside->heading, 0, 1e-5);
    ASSERT_EQ(serverRole().lookupObject(hiddenUid), hidden);
    EXPECT_FALSE(hidden->bPendingDelete);
    // -1 is the value of a host whose visibility has not been worked out in any frame.
    EXPECT_EQ(hidden->visibilityFrame, -1) << "a hidden host's visibility was recomputed";
}

TEST_F(Formations, ActionCommandsAttackThenRemoveTheirObject)
{
    TestEnemy* enemy = spawnEnemy(0, 0, 10);
    // The delay ends at 0.5 s, the attack lasts until 0.75 s, and then the owner is removed.
    queue<NavDelay>(enemy->navigator, [](NavDelay* c) { c->setParameters(0.5); });
    queue<NavAttack>(enemy->navigator, [](NavAttack* c) {
        c->setParameters(3);
        c->setDuration(0.25);
    });
    queue<NavRemoveOwner>(enemy->navigator, [](NavRemoveOwner*) {});
    const int32_t uid = enemy->objectUID;
    // At 0.6 s the attack command is active. Its single entry shows that it fires once and not
    // every frame.
    frames(static_cast<int>(0.6 / kStep));
    TestEnemy* seen = copyOn(client(), enemy);
    EXPECT_EQ(seen->attackParameters, std::vector<int32_t>{3});
    // Now 1.1 s in all, well past the removal at 0.75 s.
    frames(static_cast<int>(0.5 / kStep));
    EXPECT_EQ(serverRole().lookupObject(uid), nullptr);
    EXPECT_EQ(client().lookupObject(uid), nullptr);
}

TEST_F(Formations, APointFixedOnTheSceneryMovesWithItBeforeItStarts)
{
    // The level lives on this test's stack, so both controllers must let go of it before the test
    // returns.
    Context level;
    for (NetRole* role : std::initializer_list<NetRole*>{&serverRole(), &client()}) {
        controllerOf(*role).currentLevel = &level;
    }
    TestEnemy* enemy = spawnEnemy(0, 0, 10);
    // While this runs the scenery moves 30 units, which the queued point has to take into account
    // although its command has not begun.
    queue<NavDelay>(enemy->navigator, [](NavDelay* c) { c->setParameters(3); });
    auto* jit = queue<NavStaticJIT>(enemy->navigator, [](NavStaticJIT* c) { c->setParameters(V3(50, 0, 0), 0); });
    // The level scrolls right at 10 units per second.
    int step = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            // The condition runs once a frame, so it also serves to move the camera a sixth of a
            // unit at a time.
            ++step;
            level.camera->position.x = static_cast<float>(10 * step * kStep);
            return enemy->navigator->activeCommand() == jit;
        },
        400));
    frames(1);
    // The camera's way is taken off the point's x of 50. The extra step stands for the frame just
    // run and is well within the tolerance.
    expectNear(enemy->position, V3(50 - 10 * static_cast<float>((step + 1) * kStep), 0, 0), 1.0f);
    // The same result as a plain number: 50 less the 30 units scrolled during the 3 s delay.
    EXPECT_NEAR(enemy->position.x, 20, 1.5f);
    for (NetRole* role : std::initializer_list<NetRole*>{&serverRole(), &client()}) {
        controllerOf(*role).currentLevel = nullptr;
    }
}

}  // namespace

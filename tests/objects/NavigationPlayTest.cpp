/*
 * Plays navigation commands on an object in a hosted game and checks that the client shows the
 * same motion as the server. Commands are made on the server, set up there and put in the mover's
 * queue, after which frames carry them to the client. One test records both sides' poses over a
 * long mixed queue and looks for a fixed lag between them. The others check the bounds of random
 * targets and the paths that depend on the level camera.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "support/GameFixture.h"
#include "media/Camera.h"
#include "TestMover.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoBezierAngled.h"
#include "objects/NavGotoBezierCameraRelative.h"
#include "objects/NavGotoBezierGlued.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/NavGotoBezierWobble.h"
#include "objects/NavGotoLine.h"
#include "base/ObjectRegistration.h"

namespace {

// What is recorded of the mover on one side after one frame, with the angle in radians.
struct Pose {
    V3 position;
    float angle;
};

// A hosted one-player game with a mover in the enemy group, whose queue the server fills the way waves do:
// each command is made and registered on the server (announced to the client), set up by its replicated
// calls and appended.
class NavigationPlay : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame(1);
        mover = spawn<TestMover>(&GameController::enemyGroup, [](TestMover* m) { m->construct(); });
        // The client needs frames to receive its copy. The fatal check below matters because
        // record() reads that copy without testing it, and a fatal failure in SetUp keeps the test
        // body from running.
        frames(2);
        ASSERT_NE(copyOn(client(), mover), nullptr);
    }

    // Makes a command without queueing it, so a test can still change things on both peers, or
    // move the camera, before the command starts.
    template <class T>
    T* create(const std::function<void(T*)>& setup)
    {
        T* command = nullptr;
        onServer([&] {
            command = new T;
            // Registration comes before setup because the setup calls are replicated, and the
            // client must already know the object they are meant for.
            registerNewObject(command);
            setup(command);
        });
        return command;
    }

    void append(NavCommand* command)
    {
        onServer([&] { mover->navigator->appendCommand(command); });
    }

    // The command is fully set up before it is appended, so it cannot start with half of its
    // points or settings.
    template <class T>
    T* queue(const std::function<void(T*)>& setup)
    {
        T* command = create(setup);
        append(command);
        return command;
    }

    // Runs frames, recording the mover's pose on the server and on the client after each.
    void record(int count)
    {
        TestMover* seen = copyOn(client(), mover);
        for (int i = 0; i < count; ++i) {
            frame();
            // Both lists grow by one entry per frame, so the same index means the same frame on
            // both sides. lagOfAgreement() depends on that.
            onServer_.push_back({mover->position, mover->rotation.z});
            onClient_.push_back({seen->position, seen->rotation.z});
        }
    }

    // The client shows the server's motion, behind by at most a few frames: the lag at which every recorded
    // pose agrees within float tolerance, or -1.
    int lagOfAgreement() const
    {
        // Lags are tried from the smallest up. With a lag of 2, the client's frame 10 is compared
        // with the server's frame 8, and the client's first two poses are skipped. An empty
        // recording agrees at lag 0.
        for (size_t lag = 0; lag <= 3; ++lag) {
            bool all = true;
            for (size_t i = lag; i < onClient_.size() && all; ++i) {
                const Pose& s = onServer_[i - lag];
                const Pose& c = onClient_[i];
                // Angles are compared as plain numbers, so two that differ by a full turn do not
                // count as equal. The z coordinate is not compared.
                all = std::fabs(s.position.x - c.position.x) < 1e-3f && std::fabs(s.position.y - c.position.y) < 1e-3f &&
                      std::fabs(s.angle - c.angle) < 1e-4f;
            }
            if (all) {
                return int(lag);
            }
        }
        return -1;
    }

    TestMover* mover = nullptr;
    std::vector<Pose> onServer_;
    std::vector<Pose> onClient_;
};

TEST_F(NavigationPlay, EveryKindOfCommandMovesTheObjectAlikeOnServerAndClient)
{
    onServer([&] {
        mover->navigator->jumpTo(V3(-100, -50, 0), 0.3f, nullptr);
        mover->navigator->setOrientation(Navigator::ORIENT_TILT_QUARTER);
    });
    // The jump above fixes where this line begins. From (-100, -50) to (80, 40) is about 201
    // units, so at 150 units per second it takes about 1.3 s.
    queue<NavGotoLine>([](NavGotoLine* c) { c->setParameters(150, false, V3(80, 40, 0)); });
    queue<NavGotoBezier>([](NavGotoBezier* c) {
        c->setSpeed(0.8f, true);
        c->setCurveEasing(InterpolationCurve::SineInOut);
        c->addPoint(V3(80, 40, 0), V3(60, 0, 0));
        c->addPoint(V3(200, -60, 0), V3(0, -80, 0));
        c->addPoint(V3(20, -120, 0), V3(-60, 10, 0));
        // The second value is a rate per second: 3 fades the command in over a third of a second,
        // starting from the motion before it.
        c->setInfluence(InterpolationCurve::Linear, 3.0f);
    });
    queue<NavGotoBezierWobble>([](NavGotoBezierWobble* c) {
        c->setParameters(120, false, 12, 9.0, 0.4f, 0.5f);
        c->addPoint(V3(20, -120, 0), V3(-40, 0, 0));
        c->addPoint(V3(-150, 30, 0), V3(0, 90, 0));
        // Uses only the stretch from 10% to 90% of the path, so the motion neither begins at the
        // first point nor ends at the last.
        c->setCurveRange(0.1f, 0.9f);
        c->setInfluence(InterpolationCurve::SineOut, 2.0f);
    });
    queue<NavGotoBezierAngled>([](NavGotoBezierAngled* c) {
        // Time based, at 1.25 of the path per second, this command lasts 0.8 s whatever the length
        // of its path.
        c->setParameters(1.25f, true, 70);
        c->addPoint(V3(0, 0, 0), V3(50, 0, 0));
        c->addPoint(V3(150, 90, 0), V3(50, 50, 0));
        c->setPathStyle(BezierPath::STYLE_MIXED);
    });
    queue<NavGotoBezier>([](NavGotoBezier* c) {
        c->setSpeed(200, false);
        c->addPoint(V3(150, 90, 0), V3(0, 40, 0));
        c->addPoint(V3(-60, 100, 0), V3(-40, 0, 0));
        c->addPoint(V3(-60, -100, 0), V3(40, 0, 0));
        c->closePath();
        c->setPathStyle(BezierPath::STYLE_LINEAR);
        // The range may go past 1 here because the path is closed: 1.5 asks for one full lap and
        // half of another. The path must be closed for the second lap to have somewhere to go.
        c->setCurveRange(0, 1.5f);
    });
    queue<NavGotoBezierRandom>([](NavGotoBezierRandom* c) { c->setParameters(300, false, -200, 100, 200, -100, 40); });
    // Long enough for all six commands to finish, which the next check depends on.
    record(60 * 14);
    EXPECT_TRUE(mover->navigator->activeCommand() == nullptr) << "the queue should have run out";
    const int lag = lagOfAgreement();
    EXPECT_GE(lag, 0);
    // The object went somewhere, and the client's last pose is the server's.
    EXPECT_GT(std::fabs(onServer_[100].position.x - onServer_[300].position.x), 1.0f);
    // Holds in spite of the lag because the queue has run out and the object is at rest by the
    // last frames.
    EXPECT_NEAR(onClient_.back().position.x, onServer_.back().position.x, 1e-3);
    EXPECT_NEAR(onClient_.back().position.y, onServer_.back().position.y, 1e-3);
}

TEST_F(NavigationPlay, RandomTargetsLieWithinTheirBoundsOnEveryPeer)
{
    struct Case {
        float left, top, right, bottom;
        bool absolute;
    };
    const WorldRect visible = serverController().getVisibleRect();
    for (const Case& c : {Case{-200, 100, 200, -100, true}, Case{-0.5f, 0.5f, 0.5f, -0.5f, false}}) {
        onServer([&] {
            mover->navigator->jumpTo(V3(), 0, nullptr);
            // Loop mode 1 repeats the queue. With a single command in it, that command starts over
            // after every flight and picks a new target.
            mover->navigator->setLoopMode(1);
        });
        auto* random = queue<NavGotoBezierRandom>([&](NavGotoBezierRandom* r) {
            r->setParameters(0.5f, true, c.left, c.top, c.right, c.bottom, 30);
        });
        // No flag is passed in, so the command has to tell from the bounds themselves whether they
        // are world units (200) or fractions of the view (0.5).
        EXPECT_EQ(random->bAbsoluteBounds, c.absolute);
        // Fractions are measured from the centre in half-views: for a view 800 units wide, a right
        // bound of 0.5 means x = 200.
        const float sx = c.absolute ? 1 : (visible.right - visible.left) * 0.5f;
        const float sy = c.absolute ? 1 : (visible.top - visible.bottom) * 0.5f;
        NavGotoBezierRandom* seen = nullptr;
        for (int round = 0; round < 4; ++round) {
            // Each round flies to a new target: the end of the new path.
            frames(120);
            // The client's copy exists only after some frames have run, so it is looked up in the
            // first round and kept for the others.
            seen = seen ? seen : copyOn(client(), random);
            ASSERT_NE(seen, nullptr);
            const V3 target = random->path.lastSegment()->end;
            EXPECT_GE(target.x, c.left * sx);
            EXPECT_LE(target.x, c.right * sx);
            EXPECT_GE(target.y, c.bottom * sy);
            EXPECT_LE(target.y, c.top * sy);
        }
        frames(3);
        // Exact equality is intended. A client that drew its own random target would fail here.
        EXPECT_EQ(seen->path.lastSegment()->end, random->path.lastSegment()->end);
        onServer([&] { mover->navigator->setLoopMode(0); });
    }
}

TEST_F(NavigationPlay, LevelAnchoredPathsFollowTheScrollingCamera)
{
    // One level camera seen by both peers' controllers.
    Context level;
    // Checked before the controllers are given the level, so leaving early here does not leave
    // them with a pointer to a dead local.
    ASSERT_NE(level.camera, nullptr);
    for (NetRole* role : std::initializer_list<NetRole*>{server.get(), &client()}) {
        controllerOf(*role).currentLevel = &level;
    }
    // The glued command is made while the camera stands at 0 (its creator sets the glue on every peer); the
    // camera then moves 50 to the right before the command starts.
    NavGotoBezierGlued* glued = create<NavGotoBezierGlued>([](NavGotoBezierGlued* g) {
        g->setSpeed(1, true);
        g->addPoint(V3(0, 0, 0), V3());
        g->addPoint(V3(100, 0, 0), V3());
        g->addPoint(V3(200, 40, 0), V3(10, 0, 0));
    });
    frames(2);
    for (NavGotoBezierGlued* g : {glued, copyOn(client(), glued)}) {
        g->glue.bGlueLastPoint = true;
    }
    level.camera->position.x = 50;
    append(glued);
    frames(3);
    for (NavGotoBezierGlued* g : {glued, copyOn(client(), glued)}) {
        V3 first;
        V3 last;
        V3 tangent;
        g->path.getPoint(0, &first, nullptr);
        g->path.getPoint(2, &last, &tangent);
        EXPECT_EQ(first, V3(0, 0, 0));
        // Only the last point is glued: the camera moved 50 to the right, so 200 becomes 150 while
        // the first point stays at 0. The tangent is a direction and is not shifted.
        EXPECT_EQ(last, V3(150, 40, 0));
        EXPECT_EQ(tangent, V3(10, 0, 0));
    }
    frames(60);

    // A camera-relative path is shifted by its reference minus the camera position as the camera moves.
    auto* anchored = create<NavGotoBezierCameraRelative>([](NavGotoBezierCameraRelative* a) {
        a->setSpeed(0.25f, true);
        // Hold easing keeps the command at the start of its path, point (10, 20), so any movement
        // seen below comes from the camera. At 0.25 of the path per second the command lasts four
        // seconds.
        a->setCurveEasing(InterpolationCurve::Hold);
        a->addPoint(V3(10, 20, 0), V3());
        a->addPoint(V3(90, 20, 0), V3());
    });
    frames(2);
    for (NavGotoBezierCameraRelative* a : {anchored, copyOn(client(), anchored)}) {
        a->reference = V3(300, 0, 0);
    }
    append(anchored);
    frames(3);
    for (float cameraX : {50.0f, 80.0f, -20.0f}) {
        level.camera->position.x = cameraX;
        level.camera->position.y = 7;
        frames(2);
        for (TestMover* m : {mover, copyOn(client(), mover)}) {
            // The point plus the reference minus the camera: camera x of 50, 80 and -20 gives 260,
            // 230 and 330.
            EXPECT_NEAR(m->position.x, 10 + 300 - cameraX, 1e-3);
            EXPECT_NEAR(m->position.y, 20 - 7, 1e-3);
        }
    }
    // The level is a local of this test, so both controllers must drop its address before it goes
    // out of scope.
    for (NetRole* role : std::initializer_list<NetRole*>{server.get(), &client()}) {
        controllerOf(*role).currentLevel = nullptr;
    }
}

}

/*
 * Checks that navigation commands queued on the server move an object alike on the client, and
 * that random targets stay inside their bounds. The first test queues several kinds of command,
 * records both peers' poses frame by frame and looks for one constant lag at which the recordings
 * match. The second repeats a single random command and reads the end point of each new path.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "GameFixture.h"
#include "TestMover.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoBezierAngled.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/NavGotoBezierWobble.h"
#include "objects/NavGotoLine.h"
#include "objects/ObjectRegistration.h"

namespace {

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
        // These frames let the spawn reach the client. `record` dereferences the client's copy
        // without a check, so a missing copy has to stop the test here.
        frames(2);
        ASSERT_NE(copyOn(client(), mover), nullptr);
    }

    template <class T>
    T* queue(const std::function<void(T*)>& setup)
    {
        T* command = nullptr;
        onServer([&] {
            command = new T;
            registerNewObject(command);
            setup(command);
            mover->navigator->appendCommand(command);
        });
        return command;
    }

    // Runs frames, recording the mover's pose on the server and on the client after each.
    void record(int count)
    {
        TestMover* seen = copyOn(client(), mover);
        for (int i = 0; i < count; ++i) {
            frame();
            // Both lists grow by one pose per frame, so equal indices mean the same frame;
            // `lagOfAgreement` relies on this.
            onServer_.push_back({mover->position, mover->rotation.z});
            onClient_.push_back({seen->position, seen->rotation.z});
        }
    }

    // The client shows the server's motion, behind by at most a few frames: the lag at which every recorded
    // pose agrees within float tolerance, or -1.
    int lagOfAgreement() const
    {
        // At lag 2 the client's pose 5 is compared with the server's pose 3. The first `lag`
        // client poses have no partner and are left out, and the smallest lag that fits is
        // returned. With nothing recorded, lag 0 fits.
        for (size_t lag = 0; lag <= 3; ++lag) {
            bool all = true;
            for (size_t i = lag; i < onClient_.size() && all; ++i) {
                const Pose& s = onServer_[i - lag];
                const Pose& c = onClient_[i];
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
    // The line ends at (80, 40), the first point of the next path, and that path ends at (20,
    // -120), where the wobble path begins.
    queue<NavGotoLine>([](NavGotoLine* c) { c->setParameters(150, false, V3(80, 40, 0)); });
    queue<NavGotoBezier>([](NavGotoBezier* c) {
        c->setSpeed(0.8f, true);
        c->setCurveEasing(6);
        c->addPoint(V3(80, 40, 0), V3(60, 0, 0));
        c->addPoint(V3(200, -60, 0), V3(0, -80, 0));
        c->addPoint(V3(20, -120, 0), V3(-60, 10, 0));
        c->setInfluence(1, 3.0f);
    });
    queue<NavGotoBezierWobble>([](NavGotoBezierWobble* c) {
        c->setParameters(120, false, 12, 9.0, 0.4f, 0.5f);
        c->addPoint(V3(20, -120, 0), V3(-40, 0, 0));
        c->addPoint(V3(-150, 30, 0), V3(0, 90, 0));
        c->setCurveRange(0.1f, 0.9f);
        c->setInfluence(4, 2.0f);
    });
    queue<NavGotoBezierAngled>([](NavGotoBezierAngled* c) {
        c->setParameters(1.25f, true, 70);
        // This first point is not the wobble path's last point (-150, 30), so the peers are also
        // compared where the given points of two paths do not meet.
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
        c->setCurveRange(0, 1.5f);
    });
    queue<NavGotoBezierRandom>([](NavGotoBezierRandom* c) { c->setParameters(300, false, -200, 100, 200, -100, 40); });
    // These 840 frames must outlast the whole queue. The last poses are compared below without
    // allowing for lag, which works only if the mover has been at rest for at least as many frames
    // as the client is behind.
    record(60 * 14);
    EXPECT_TRUE(mover->navigator->activeCommand() == nullptr) << "the queue should have run out";
    const int lag = lagOfAgreement();
    // A mover that stood still would also agree, at lag 0, so the distance between poses 100 and
    // 300 is checked as well.
    EXPECT_GE(lag, 0);
    // The object went somewhere, and the client's last pose is the server's.
    EXPECT_GT(std::fabs(onServer_[100].position.x - onServer_[300].position.x), 1.0f);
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
            mover->navigator->setLoopMode(1);
        });
        auto* random = queue<NavGotoBezierRandom>([&](NavGotoBezierRandom* r) {
            r->setParameters(0.5f, true, c.left, c.top, c.right, c.bottom, 30);
        });
        // No flag is passed to `setParameters`, so the command has to tell the two cases apart
        // from the bounds it was given.
        EXPECT_EQ(random->bAbsoluteBounds, c.absolute);
        // Relative bounds count in halves of the visible size: if 800 units were visible across, a
        // right bound of 0.5 would allow x up to 0.5 * 400 = 200.
        const float sx = c.absolute ? 1 : (visible.right - visible.left) * 0.5f;
        const float sy = c.absolute ? 1 : (visible.top - visible.bottom) * 0.5f;
        NavGotoBezierRandom* seen = nullptr;
        for (int round = 0; round < 4; ++round) {
            // Each round flies to a new target: the end of the new path.
            frames(120);
            // The copy is looked up once, after the first round has given the command time to
            // reach the client, and kept for the comparison after the loop.
            seen = seen ? seen : copyOn(client(), random);
            ASSERT_NE(seen, nullptr);
            const V3 target = random->path.lastSegment()->end;
            EXPECT_GE(target.x, c.left * sx);
            EXPECT_LE(target.x, c.right * sx);
            // Top is the larger y in both cases, so bottom is the lower limit.
            EXPECT_GE(target.y, c.bottom * sy);
            EXPECT_LE(target.y, c.top * sy);
        }
        frames(3);
        // A client that drew its own random target would almost surely end elsewhere, so equality
        // shows that it follows the server's.
        EXPECT_EQ(seen->path.lastSegment()->end, random->path.lastSegment()->end);
        onServer([&] { mover->navigator->setLoopMode(0); });
    }
}

}

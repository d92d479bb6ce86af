#include <cmath>
#include <vector>

#include "core/Packet.h"
#include "core/TravelWithBraking.h"
#include "effects/AirBubbleEmitter.h"
#include "effects/ExplosionEmitter.h"
#include "enemies/Tentacle.h"
#include "level/EditorTentacle.h"
#include "support/PlanetLevelPlay.h"

namespace {

using TS = Tentacle::TentacleState;

class Tentacles : public PlanetLevelPlay {
protected:
    Tentacle* tentacle()
    {
        auto* made = spawnFromLevel<Tentacle>(PlanetLevel::kTentacleUID);
        EXPECT_NE(made, nullptr);
        return made;
    }

    // Changes the level's tentacle on every peer.
    template <class Change>
    void setUp(Change change)
    {
        for (NetRole* role : roles()) {
            change(*levelObject<EditorTentacle>(*role, PlanetLevel::kTentacleUID));
        }
    }

    // Lets the camera pass the appear distance and waits until the tentacle is out.
    void bringOut(Tentacle* arm)
    {
        moveCamera(V3(), 10);
        ASSERT_TRUE(runUntil([&] { return arm->state == TS::TENTACLE_OUT; }, 600));
        frames(2);
    }

    struct Seen {
        int32_t state;
        float extension;
    };
    template <class Check>
    void onEveryPeer(Tentacle* arm, Check check)
    {
        onEveryCopy(arm, [&](Tentacle& seen) { check(Seen{seen.state, seen.extension()}); });
    }
};

// The circles lie across the picture's width along the path's length: a picture half as wide puts every circle
// half as far out and keeps its radius.
TEST_F(Tentacles, ItsCirclesRunFromTipToRootGrowingTowardsTheMiddle)
{
    const float expected[][2] = {{220.73f, 10.27f}, {192.59f, 17.88f},  {143.22f, 31.48f},  {60.64f, 51.11f},
                                 {-46.81f, 56.34f}, {-152.08f, 48.93f}, {-234.24f, 33.24f}, {-256.0f, 22.5f}};
    auto* full = static_cast<Quad*>(tentacleSheet->skins[0]);
    Quad narrow;
    narrow.copyTextureFrom(*full);
    narrow.setSize(PlanetLevel::kTentacleLength / 2, 64);
    for (const float shrink : {1.0f, 0.5f}) {
        SCOPED_TRACE(shrink);
        if (shrink != 1.0f) {
            setUp([&](EditorTentacle& level) { level.pRefQuad = &narrow; });
        }
        Tentacle* arm = tentacle();
        onEveryCopy(arm, [&](Tentacle& seen) {
            std::vector<CollisionCircle*> circles;
            for (ChildIterator it(&seen.collisionCircles); !it.bDone; it.next()) {
                circles.push_back(static_cast<CollisionCircle*>(it.current));
            }
            ASSERT_EQ(circles.size(), 8u);
            for (size_t i = 0; i < circles.size(); ++i) {
                EXPECT_NEAR(circles[i]->offset.x, expected[i][0] * shrink, 0.05f) << i;
                EXPECT_NEAR(circles[i]->baseRadius, expected[i][1], 0.05f) << i;
            }
            EXPECT_EQ(seen.health, Tentacle::kHealth);
            EXPECT_EQ(seen.points, 50000);
        });
        onServer([&] { arm->bPendingDelete = true; });
        frames(2);
    }
    setUp([&](EditorTentacle& level) { level.pRefQuad = full; });
}

TEST_F(Tentacles, ItWaitsForTheCameraThenSlidesOutWithBrakingOnEveryPeer)
{
    Tentacle* arm = tentacle();
    frames(30);
    onEveryPeer(arm, [](Seen seen) {
        EXPECT_EQ(seen.state, TS::TENTACLE_WAIT);
        EXPECT_FLOAT_EQ(seen.extension, 0.0f);
    });
    moveCamera(V3(), 10);
    frames(3);
    EXPECT_EQ(arm->state, TS::TENTACLE_EXTEND);
    // Cruising at 512 and braking at 512 over 512 units: the run lasts 1.5 s.
    bool done = false;
    EXPECT_FLOAT_EQ(travelWithBraking(512, 512, 512, 1.5f, done), 512.0f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(travelWithBraking(512, 512, 512, 0.25f, done), 128.0f);
    EXPECT_FALSE(done);
    ASSERT_TRUE(runUntil([&] { return arm->state == TS::TENTACLE_OUT; }, 120));
    frames(2);
    onEveryPeer(arm, [](Seen seen) {
        EXPECT_EQ(seen.state, TS::TENTACLE_OUT);
        EXPECT_NEAR(seen.extension, PlanetLevel::kTentacleLength, 1.0f);
    });
    renderFrame();
}

TEST_F(Tentacles, AHitFlinchesItBackPausesAndItRecoversMoreSlowly)
{
    struct Case {
        int32_t damage;
        float minimumExtension;
        float expectedAfterFlinch;
    };
    // A flinch takes painRetraction (50) back, ten times as much after more than 4000 damage, never below the
    // least extension.
    const Case cases[] = {{100, 0, 462}, {5000, 0, 12}, {5000, 300, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        setUp([&](EditorTentacle& level) { level.minimumExtension = c.minimumExtension; });
        Tentacle* arm = tentacle();
        bringOut(arm);
        hit(*arm, forTwoPlayers(c.damage));
        frames(2);
        EXPECT_EQ(arm->state, TS::TENTACLE_FLINCH);
        ASSERT_TRUE(runUntil([&] { return arm->state == TS::TENTACLE_PAUSE; }, 60));
        frames(2);
        onEveryPeer(arm, [&](Seen seen) {
            EXPECT_EQ(seen.state, TS::TENTACLE_PAUSE);
            EXPECT_NEAR(seen.extension, c.expectedAfterFlinch, 1.0f);
        });
        // The pause lasts painPause (1 s), then it slides back out to its full length.
        frames(50);
        EXPECT_EQ(arm->state, TS::TENTACLE_PAUSE);
        ASSERT_TRUE(runUntil([&] { return arm->state == TS::TENTACLE_RECOVER; }, 30));
        ASSERT_TRUE(runUntil([&] { return arm->state == TS::TENTACLE_OUT; }, 60 * 30));
        frames(2);
        onEveryPeer(arm, [](Seen seen) { EXPECT_NEAR(seen.extension, PlanetLevel::kTentacleLength, 1.0f); });
        onServer([&] { arm->bPendingDelete = true; });
        frames(2);
        moveCamera(V3(), 0);
    }
}

TEST_F(Tentacles, AHitWhileItWaitsCountsInTheNextFlinch)
{
    Tentacle* arm = tentacle();
    hit(*arm, forTwoPlayers(4500));
    frames(2);
    EXPECT_EQ(arm->state, TS::TENTACLE_WAIT);
    bringOut(arm);
    hit(*arm, forTwoPlayers(10));
    ASSERT_TRUE(runUntil([&] { return arm->state == TS::TENTACLE_PAUSE; }, 60));
    EXPECT_NEAR(arm->extension(), PlanetLevel::kTentacleLength - 500, 1.0f);
}

// A hit in the pause flinches it again from where it stands, and the slide out that the first pause had set is
// dropped: the second pause lasts its whole second.
TEST_F(Tentacles, AHitInThePauseFlinchesAgainAndDropsTheRecoveryItHadSet)
{
    Tentacle* arm = tentacle();
    bringOut(arm);
    hit(*arm, forTwoPlayers(100));
    ASSERT_TRUE(runUntil([&] { return arm->state == TS::TENTACLE_PAUSE; }, 60));
    frames(20);
    hit(*arm, forTwoPlayers(100));
    ASSERT_TRUE(runUntil([&] { return arm->state == TS::TENTACLE_FLINCH; }, 5));
    ASSERT_TRUE(runUntil([&] { return arm->state == TS::TENTACLE_PAUSE; }, 60));
    frames(2);
    onEveryPeer(arm, [](Seen seen) {
        EXPECT_EQ(seen.state, TS::TENTACLE_PAUSE);
        EXPECT_NEAR(seen.extension, PlanetLevel::kTentacleLength - 100, 1.0f);
    });
    frames(50);
    EXPECT_EQ(arm->state, TS::TENTACLE_PAUSE);
    EXPECT_TRUE(runUntil([&] { return arm->state == TS::TENTACLE_RECOVER; }, 20));
}

// Off screen, a flinching or pausing tentacle stays; it goes at the first tick of its slide back out.
TEST_F(Tentacles, OffScreenItStaysWhileItFlinchesAndPausesAndGoesOnceItRecovers)
{
    Tentacle* arm = tentacle();
    bringOut(arm);
    const auto id = arm->objectUID;
    hit(*arm, forTwoPlayers(100));
    ASSERT_TRUE(runUntil([&] { return arm->state == TS::TENTACLE_FLINCH; }, 5));
    moveCamera(V3(100000, 0, 0), 10);
    int32_t lastState = arm->state;
    ASSERT_TRUE(runUntil(
        [&] {
            if (serverRole().lookupObject(id) == nullptr) {
                return true;
            }
            lastState = arm->state;
            return false;
        },
        180));
    EXPECT_EQ(lastState, TS::TENTACLE_RECOVER);
}

TEST_F(Tentacles, OutOfViewOrPastItsDisappearDistanceItGoesWithoutScoring)
{
    setUp([](EditorTentacle& level) { level.disappearRail.activationLength = 500; });
    Tentacle* arm = tentacle();
    bringOut(arm);
    const auto id = arm->objectUID;
    ASSERT_NE(serverRole().lookupObject(id), nullptr);
    moveCamera(V3(), 600);
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_EQ(role->lookupObject(id), nullptr);
    }
    setUp([](EditorTentacle& level) { level.disappearRail.activationLength = 0; });
    moveCamera(V3(), 0);
    Tentacle* second = tentacle();
    const int32_t secondId = second->objectUID;
    bringOut(second);
    // The camera moves far away: the tentacle is off screen.
    moveCamera(V3(100000, 0, 0), 700);
    frames(3);
    EXPECT_EQ(serverRole().lookupObject(secondId), nullptr);
    EXPECT_EQ(playerOf(0)->score, 0);
}

// An extension range from the host is taken as sent, beyond the path's ends too, up to the largest number the wire
// carries (a changed host's, given here to the joining game's copy alone): the body is drawn on along the path's
// first or last heading, and the copy still dies cleanly with its host's tentacle.
TEST_F(Tentacles, AnExtensionRangeFromTheHostIsTakenAsSentAndOneBeyondThePathIsHarmless)
{
    for (float far : {2 * PlanetLevel::kTentacleLength, -PlanetLevel::kTentacleLength, 130000.0f, -130000.0f}) {
        SCOPED_TRACE(far);
        Tentacle* arm = tentacle();
        bringOut(arm);
        Tentacle* seen = copyOn(client(), arm);
        ASSERT_NE(seen, nullptr);
        const float sent = Packet::roundFloat16(far);
        onClient([&] { seen->local_setExtensionRange(sent, sent); });
        frames(2);
        renderFrame();
        EXPECT_EQ(seen->extension(), sent);
        EXPECT_TRUE(std::isfinite(seen->position.x) && std::isfinite(seen->position.y));
        const auto id = arm->objectUID;
        hit(*arm, 10000000);
        frames(4);
        EXPECT_EQ(client().lookupObject(id), nullptr);
    }
}

TEST_F(Tentacles, APathWithNoSegmentsFromAPeerIsHarmlessWhileItMovesAndWhenItDies)
{
    Tentacle* arm = tentacle();
    Tentacle* seen = copyOn(client(), arm);
    ASSERT_NE(seen, nullptr);
    onClient([&] {
        seen->path.clear();
        seen->netPostReplicate();
    });
    EXPECT_EQ(seen->pathPoint(5.0f), V3());
    moveCamera(V3(), 10);
    frames(30);
    renderFrame();
    const auto id = arm->objectUID;
    hit(*arm, 10000000);
    frames(4);
    EXPECT_EQ(client().lookupObject(id), nullptr);
}

// A dying tentacle bursts every 75 units along its body, from its tip down to just above its root.
TEST_F(Tentacles, ADyingTentacleBurstsAlongItsBodyFromTheTip)
{
    struct Case {
        float extension;
        size_t bursts;
    };
    const Case cases[] = {{300, 4}, {301, 5}, {75, 1}, {76, 2}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        Tentacle* arm = tentacle();
        bringOut(arm);
        onEveryCopy(arm, [&](Tentacle& seen) { seen.local_setExtensionRange(c.extension, c.extension); });
        VyrBase* bubbles = controllerOf(client()).topEffectGroup;
        VyrBase* smoke = controllerOf(client()).effectGroup;
        const size_t bubblesBefore = childrenOfKind<AirBubbleEmitter>(bubbles).size();
        const size_t smokeBefore = childrenOfKind<ExplosionEmitter>(smoke).size();
        hit(*arm, 10000000);
        frames(2);
        EXPECT_EQ(childrenOfKind<AirBubbleEmitter>(bubbles).size(), bubblesBefore + c.bursts);
        EXPECT_EQ(childrenOfKind<ExplosionEmitter>(smoke).size(), smokeBefore + c.bursts);
    }
}

TEST_F(Tentacles, AKilledTentacleScoresAndGoesOnEveryPeer)
{
    Tentacle* arm = tentacle();
    bringOut(arm);
    const auto id = arm->objectUID;
    hit(*arm, 10000000);
    frames(4);
    EXPECT_GT(playerOf(0)->score, 0);
    for (NetRole* role : roles()) {
        EXPECT_EQ(role->lookupObject(id), nullptr);
    }
}

}  // namespace

/*
 * Tests the things that endanger or surround players besides ordinary enemies: bombs, beam fences
 * between two posts, portals, boss ice cubes and the dummies used as posts. The fixture declares
 * the art these need and can build a whole fence scene with a ship in the beam's path. Fence and
 * portal tests step through time by counting frames at 60 to the second and read the state between
 * the expected changes, leaving some margin on both sides. Where effects are checked, the tests
 * count the matching children before and after, so remains of an earlier case do no harm.
 */
#include <functional>
#include <string>

#include "effects/Shockwave.h"
#include "effects/SparkBurstEffect.h"
#include "effects/SparkStreak.h"
#include "enemies/Bomb.h"
#include "enemies/BossIceCube.h"
#include "enemies/EnemyDummy.h"
#include "enemies/Fence.h"
#include "enemies/Portal.h"
#include "objects/Navigator.h"
#include "support/EnemyPlay.h"

namespace {

class Hazards : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        static constexpr std::u16string_view kHazardResources[] =
            {u"bomb",         u"ringC",      u"explosionMissile", u"fenceEndpoint", u"warningBeam",
             u"electroBeam1", u"plasmaMiss", u"electricSpark1",   u"portal"};
        declareArchiveResources(kHazardResources);
    }

    Bomb* bombAt(const V3& at, float radius)
    {
        return spawnAt<Bomb>(at, [&](Bomb* bomb) { bomb->construct(radius); });
    }

    EnemyDummy* postAt(const V3& at)
    {
        return spawnAt<EnemyDummy>(at, [](EnemyDummy* post) { post->construct(); });
    }

    // A fence across a ship's place at the centre, between posts 200 apart.
    Fence* fenceAcrossAShip(double startDelay, double on = 4.0, double off = 2.0)
    {
        // The ship stands at the origin, midway between the posts, so a live beam has to cross it.
        // The posts are made before the fence because its construct call takes them as its ends.
        ship = spawn<TestCraft>(&GameController::shipGroup,
                                [](TestCraft* craft) { craft->construct(false, 0, 0, 1, 10); });
        left = postAt(V3(-100, 0, 0));
        right = postAt(V3(100, 0, 0));
        return spawnAt<Fence>(V3(),
                              [&](Fence* fence) { fence->construct(left, right, 32, 1.0f, on, off, startDelay); });
    }

    // These are filled by fenceAcrossAShip and stay null in tests that do not call it.
    TestCraft* ship = nullptr;
    EnemyDummy* left = nullptr;
    EnemyDummy* right = nullptr;
};

TEST_F(Hazards, ABombIsFragileAndItsBlastRadiusReachesEveryPeer)
{
    Bomb* bomb = bombAt(V3(), 250);
    onEveryCopy(bomb, [](Bomb& seen) {
        EXPECT_EQ(seen.health, 10);
        EXPECT_EQ(seen.points, 10);
        EXPECT_FLOAT_EQ(seen.blastRadius, 250);
        EXPECT_TRUE(seen.countsForStatistics);
    });
}

TEST_F(Hazards, OnlyABombShotByAPlayerBlowsUpAndTheBlastIsThatPlayers)
{
    struct Case {
        const char* name;
        bool byPlayer;
    };
    for (const Case& c : {Case{"shot", true}, Case{"without a hand", false}}) {
        SCOPED_TRACE(c.name);
        Bomb* bomb = bombAt(V3(0, 50, 0), 200);
        // The count is taken anew for each case, since the blast of the first case may still be in
        // the group when the second runs.
        const size_t before = childrenOfKind<Shockwave>(serverController().playerBulletGroup).size();
        // A damage of 100 is well above the bomb's health of 10, so the bomb is destroyed in both
        // cases and only the presence of a shooter differs.
        onServer([&] { circleOf(*bomb)->damageHost(c.byPlayer ? shooter : nullptr, 100, 0, false, bomb->position); });
        frames(2);
        const std::vector<Shockwave*> blasts = childrenOfKind<Shockwave>(serverController().playerBulletGroup);
        ASSERT_EQ(blasts.size(), before + (c.byPlayer ? 1 : 0));
        if (c.byPlayer) {
            // The newest blast is expected at the end of the list, in the order of the group's
            // children.
            EXPECT_EQ(blasts.back()->playerOwner.get(), playerOf(0));
            EXPECT_FLOAT_EQ(blasts.back()->maxRadius, 200);
            EXPECT_EQ(blasts.back()->damageKind, 32);
        }
    }
}

TEST_F(Hazards, AFenceWarnsForTheLastSecondBeforeItSwitchesOnAndThenKeepsItsTimetable)
{
    // The checks fall at about 1 s (off, no warning yet), 2.5 s (off, warning), 3.2 s (on), 7.2 s
    // (off) and 9.2 s (on again). The changes themselves are due at 3, 7 and 9 s, so a few frames
    // spent on spawning do not matter.
    Fence* fence = fenceAcrossAShip(3.0);
    frames(60);
    onEveryCopy(fence, [](Fence& seen) {
        EXPECT_EQ(seen.state, Fence::FENCE_OFF);
        // The beam starts 32 units in from each post, which leaves 136 of the 200 units between
        // them.
        EXPECT_NEAR(seen.beamLength, 200 - 2 * 32, 0.5f);
    });
    // The countdown runs towards the start of the warning, not towards the switch-on: with a delay
    // of 3 s it has about one second left here and has run out by the next check.
    EXPECT_GT(copyOn(client(), fence)->warningCountdown, 0);
    frames(90);
    EXPECT_EQ(fence->state, Fence::FENCE_OFF);
    EXPECT_LE(copyOn(client(), fence)->warningCountdown, 0);
    frames(40);
    onEveryCopy(fence, [](Fence& seen) { EXPECT_EQ(seen.state, Fence::FENCE_ON); });
    // On for 4 s, then off for 2 s.
    frames(245);
    onEveryCopy(fence, [](Fence& seen) { EXPECT_EQ(seen.state, Fence::FENCE_OFF); });
    frames(120);
    EXPECT_EQ(fence->state, Fence::FENCE_ON);
}

TEST_F(Hazards, OnlyALiveBeamHurtsAShipThatTouchesItAndNeverAnIntangibleOne)
{
    Fence* fence = fenceAcrossAShip(1.0);
    // Half a second is still inside the delay of one second; the 40 frames after it carry the
    // fence past the switch-on.
    frames(30);
    EXPECT_EQ(ship->damageTaken, 0);
    frames(40);
    ASSERT_EQ(fence->state, Fence::FENCE_ON);
    EXPECT_GE(ship->damageTaken, Fence::kBeamDamage);
    // The beam may have struck more than once by now, so the total is only required to be a whole
    // number of beam hits.
    EXPECT_EQ(ship->damageTaken % Fence::kBeamDamage, 0);
    onServer([&] { ship->setIntangible(true); });
    frames(2);
    // The baseline is read two frames after the ship becomes intangible, so that a hit landing
    // around the change is not counted against the frames that follow.
    const int32_t taken = ship->damageTaken;
    frames(30);
    EXPECT_EQ(ship->damageTaken, taken);
}

// A level's obstacle circles stand among the ships' circles; the beam passes them.
TEST_F(Hazards, ALiveBeamPassesAnObstacleCircle)
{
    Fence* fence = fenceAcrossAShip(1.0);
    circleOf(*ship)->isObstacle = true;
    // This is the same moment, about 1.2 s, at which the unmarked ship of the test above has
    // already been hurt, so zero damage here comes from the obstacle flag.
    frames(70);
    ASSERT_EQ(fence->state, Fence::FENCE_ON);
    EXPECT_EQ(ship->damageTaken, 0);
}

// A fence that never got its timetable (on and off times of 0, as a forged datagram can leave it) stays in the state
// it is sent to instead of switching on and off without end within one call.
TEST_F(Hazards, AFenceWithoutATimetableStaysInTheStateItIsSentTo)
{
    Fence* fence = fenceAcrossAShip(1.0, 0.0, 0.0);
    for (const int32_t state : {Fence::FENCE_OFF, Fence::FENCE_ON}) {
        onServer([&] { fence->local_gotoState(state, 0); });
        EXPECT_EQ(fence->state, state);
    }
}

TEST_F(Hazards, AFenceDiesWithEitherEndAndScoresNothing)
{
    Fence* fence = fenceAcrossAShip(0.0);
    // The id and the score are noted beforehand, because the fence pointer must not be used once
    // its post is gone.
    const int32_t id = fence->objectUID;
    const int32_t score = playerOf(0)->score;
    onServer([&] { right->bPendingDelete = true; });
    frames(4);
    EXPECT_EQ(serverRole().lookupObject(id), nullptr);
    EXPECT_EQ(client().lookupObject(id), nullptr);
    EXPECT_EQ(playerOf(0)->score, score);
}

TEST_F(Hazards, AVanishingPortalAndAShatteredIceCubeThrowSparksAtTheRateOfTheOtherBursts)
{
    static constexpr std::u16string_view kMore[] = {u"bossIceCube", u"impactRockSmall", u"vanish", u"flareBig",
                                                    u"spark"};
    declareArchiveResources(kMore);
    struct Case {
        const char* what;
        // Each case makes its object and ends it in its own way; the loop below then applies the
        // same checks to the burst that results.
        std::function<void()> end;
    };
    const Case cases[] = {
        {"portal",
         [&] {
             Portal* portal = spawnAt<Portal>(V3(), [](Portal* p) { p->construct(); });
             onServer([&] { portal->vanish(); });
         }},
        {"ice cube",
         [&] {
             auto* cube = spawnAt<BossIceCube>(V3(), [](BossIceCube* c) { c->construct(0, 0, 0, 1.0f); });
             // One point more than the remaining health makes sure that the cube breaks in one
             // hit.
             hit(*cube, forTwoPlayers(cube->health + 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The effects are looked for on a client, and streaks are found one level deeper, as
        // children of the burst.
        VyrBase* effects = controllerOf(client()).topEffectGroup;
        const size_t before = childrenOfKind<SparkBurstEffect>(effects).size();
        c.end();
        frames(2);
        const std::vector<SparkBurstEffect*> bursts = childrenOfKind<SparkBurstEffect>(effects);
        ASSERT_EQ(bursts.size(), before + 1);
        const std::vector<SparkStreak*> streaks = childrenOfKind<SparkStreak>(bursts.back());
        ASSERT_FALSE(streaks.empty());
        EXPECT_DOUBLE_EQ(streaks[0]->rate, 2.0);
    }
}

TEST_F(Hazards, APortalGrowsInOverASecondCannotBeHitAndHoldsNoWaveOpen)
{
    Portal* portal = spawnAt<Portal>(V3(), [](Portal* p) { p->construct(); });
    onEveryCopy(portal, [](Portal& seen) {
        EXPECT_LT(seen.scale.x, 0.1f);
        // Without any collision circle there is nothing for a shot to strike.
        EXPECT_EQ(seen.collisionCircles.firstChild, nullptr);
        EXPECT_FALSE(seen.isPrimary);
        EXPECT_TRUE(seen.isSecondary);
        EXPECT_FALSE(seen.countsForStatistics);
    });
    frames(30);
    // Growth is linear over one second, so 30 frames give about 0.5, and the tolerance of 0.05
    // covers three frames spent on spawning. After 70 frames the scale must have stopped at
    // exactly 1.
    EXPECT_NEAR(portal->scale.x, 0.5f, 0.05f);
    frames(40);
    onEveryCopy(portal, [](Portal& seen) { EXPECT_FLOAT_EQ(seen.scale.x, 1.0f); });
}

// A dummy takes its navigator's angle as its rotation, except under the orientation that keeps the rotation.
TEST_F(Hazards, ADummyTurnsWithItsNavigatorUnlessItsOrientationKeepsItsRotation)
{
    struct Row {
        int32_t orientation;
        float rotation;
    };
    const Row rows[] = {{Navigator::ORIENT_HEADING_KEEP_GROUP, 1.0f}, {Navigator::ORIENT_HEADING, 0.5f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.orientation);
        EnemyDummy* dummy = postAt(V3());
        // Every copy starts at 1.0, a value different from the navigator's 0.5, so the final
        // rotation shows whether it was kept or replaced. The position must follow the navigator
        // in both rows.
        onEveryCopy(dummy, [](EnemyDummy& seen) { seen.rotation.z = 1.0f; });
        onServer([&] {
            dummy->navigator->setOrientation(row.orientation);
            dummy->navigator->jumpTo(V3(20, 0, 0), 0.5f, nullptr);
        });
        frames(3);
        onEveryCopy(dummy, [&](EnemyDummy& seen) {
            EXPECT_FLOAT_EQ(seen.position.x, 20.0f);
            EXPECT_FLOAT_EQ(seen.rotation.z, row.rotation);
        });
    }
}

}  // namespace

/*
 * Plays out crashes, damage, delayed states and scoring of craft in a session with a server and a
 * client. A test spawns craft, lets some frames pass, acts inside onServer and then reads the
 * server's craft or the client's copy of it. Crash tests run on the server, and their results
 * reach the client through a replicated call. Positions are chosen so that circles clearly overlap
 * or clearly miss, which leaves the rule under test as the deciding factor.
 */
#include <cmath>

#include "core/ErrorManager.h"
#include "support/CraftSession.h"
#include "support/FatalMessage.h"

namespace {

using GamePlay = CraftSession;

// The crashes a craft saw, as (own circle id, other circle id) pairs.
std::vector<std::pair<int32_t, int32_t>> crashesOf(const TestCraft& craft)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const TestCraft::Crash& crash : craft.crashes) {
        pairs.emplace_back(crash.own, crash.other);
    }
    return pairs;
}

TEST_F(GamePlay, EachOwnCircleCrashesIntoTheFirstEnemyCircleItTouches)
{
    // Own circles at x 0 and 10; enemy A touches the first, B and C the second (B entered first).
    TestCraft* ship = spawnCraft(false, 0, 0, 2, 3);
    // With radii of 3, circles touch when their centres are less than 6 apart. A is 4 from the
    // ship's first circle but about 10.8 from its second, so only the first can hit it.
    TestCraft* a = spawnCraft(true, 0, 4, 1, 3);
    TestCraft* b = spawnCraft(true, 10, 4, 1, 3);
    // C is as close to the second circle as B is, so only the order of entry decides between them.
    TestCraft* c = spawnCraft(true, 10, -4, 1, 3);
    TestCraft* far = spawnCraft(true, 100, 0, 1, 3);
    frames(3);
    onServer([&] { ship->checkCrashCollisions(); });
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {circlesOf(*ship)[0]->objectUID, circlesOf(*a)[0]->objectUID},
        {circlesOf(*ship)[1]->objectUID, circlesOf(*b)[0]->objectUID}};
    // Comparing whole lists also rules out extra entries: the second circle overlaps both B and C
    // but may report just one.
    EXPECT_EQ(crashesOf(*ship), expected);
    // The crash call runs on every peer.
    frames(3);
    EXPECT_EQ(crashesOf(*copyOn(client(), ship)), expected);
    (void)c;
    (void)far;
}

TEST_F(GamePlay, DisabledIntangibleAndOutOfPlayCirclesAreNeverCrashedInto)
{
    TestCraft* ship = spawnCraft(false, 0, 0, 1, 3);
    TestCraft* intangible = spawnCraft(true, 0, 4, 1, 3);
    TestCraft* disabled = spawnCraft(true, 0, -4, 1, 3);
    onServer([&] {
        // Both enemies are 4 away from the ship with radii of 3 each, so without these two flags
        // each would be a valid hit.
        intangible->setIntangible(true);
        circlesOf(*disabled)[0]->setEnabled(false);
        ship->checkCrashCollisions();
    });
    EXPECT_TRUE(ship->crashes.empty());

    // Outside the play area (the ship's own circle may be anywhere).
    TestCraft* outside = spawnCraft(false, 0, 300, 1, 3);
    // The two overlap just as in the cases above, which leaves the position outside the play area
    // as the reason for no crash.
    spawnCraft(true, 0, 304, 1, 3);
    onServer([&] { outside->checkCrashCollisions(); });
    EXPECT_TRUE(outside->crashes.empty());

    // A ship whose own circles are all disabled crashes into nothing.
    TestCraft* off = spawnCraft(false, 0, -100, 1, 3);
    TestCraft* enemy = spawnCraft(true, 0, -104, 1, 3);
    onServer([&] {
        circlesOf(*off)[0]->setEnabled(false);
        off->checkCrashCollisions();
    });
    EXPECT_TRUE(off->crashes.empty());
    // Switching the circle back on proves that the pair really touches, so the empty result before
    // came from the disabled circle alone.
    onServer([&] {
        circlesOf(*off)[0]->setEnabled(true);
        off->checkCrashCollisions();
    });
    ASSERT_EQ(off->crashes.size(), 1u);
    EXPECT_EQ(off->crashes[0].other, circlesOf(*enemy)[0]->objectUID);
}

TEST_F(GamePlay, AFastShipCrashesIntoWhatItFlewThroughThisFrame)
{
    TestCraft* ship = spawnCraft(false, -300, 0, 1, 4);
    spawnCraft(true, 0, 2, 1, 4);
    // This frame fixes x = -300 as the place where the ship's circle stood when the next move
    // began.
    frames(1);
    onServer([&] {
        // A direct write to the position doesn't move the circles; onXformChanged does. The ship
        // ends 300 past the enemy, so only the swept path, which passes 2 away with radii adding
        // up to 8, can find the hit.
        ship->position = V3(300, 0, 0);
        ship->onXformChanged();
        ship->checkCrashCollisions();
    });
    EXPECT_EQ(ship->crashes.size(), 1u);
    // The next frame starts from where the ship is now: nothing lies behind it any more.
    frames(1);
    onServer([&] {
        ship->onXformChanged();
        ship->checkCrashCollisions();
    });
    // Crashes add up in the list, so a count that is still 1 means that the second test found
    // nothing.
    EXPECT_EQ(ship->crashes.size(), 1u);
}

TEST_F(GamePlay, CrashTestOnAClientIsFatal)
{
    TestCraft* ship = spawnCraft(false, 0, 0, 1, 3);
    frames(3);
    FatalErrorTrap trap;
    // Clients learn of crashes from the server and must not test for them on their own copies.
    EXPECT_THROW(onClient([&] { copyOn(client(), ship)->checkCrashCollisions(); }), FatalError);
}

TEST_F(GamePlay, DamageReachesTheHostOnEveryPeer)
{
    TestCraft* target = spawnCraft(true, 0, 0, 1, 5);
    TestCraft* shooter = spawnCraft(false, 0, -50, 1, 5);
    frames(3);
    onServer([&] { circlesOf(*target)[0]->damageHost(shooter, 7, 4, false, V3(1, 2, 3)); });
    frames(3);
    EXPECT_EQ(target->damageTaken, 7);
    // Exactly 7 on both sides shows that the damage was applied once per peer; a second
    // application would give 14.
    EXPECT_EQ(copyOn(client(), target)->damageTaken, 7);
}

TEST_F(GamePlay, DelayedStateFallsDueOnTheServerAndChangesEveryPeer)
{
    TestCraft* craft = spawnCraft(true, 0, 0, 1, 5);
    frames(3);
    TestCraft* copy = copyOn(client(), craft);
    // Three frames must be shorter than this 0.1 s delay and thirteen longer, so the counts below
    // depend on the session's frame length.
    onServer([&] { craft->local_gotoState(4, 0.1); });
    frames(3);
    EXPECT_EQ(craft->state, 0);
    EXPECT_EQ(copy->state, 0);
    frames(10);
    EXPECT_EQ(craft->state, 4);
    EXPECT_EQ(copy->state, 4);
    EXPECT_EQ(craft->stateChanges, 1);
    EXPECT_EQ(copy->stateChanges, 1);
}

TEST_F(GamePlay, FinalPointsScaleWithDifficulty)
{
    // Each step of difficulty triples the points: 10, 10 * 3, 10 * 9.
    const int32_t expected[] = {10, 30, 90};
    for (int32_t difficulty = 0; difficulty <= 2; ++difficulty) {
        serverController().difficulty = difficulty;
        onServer([&] { EXPECT_EQ(GameObject::calcFinalPoints(10), expected[difficulty]); });
    }
    // 3 is the first value out of range, and the fatal message quotes the condition that failed.
    serverController().difficulty = 3;
    EXPECT_NE(fatalMessage([&] { onServer([] { GameObject::calcFinalPoints(10); }); }).find(u"GC->difficulty <= 2"),
              std::u16string::npos);
}

TEST_F(GamePlay, WithoutAGameCirclesStillFollowTheirHost)
{
    // Built directly instead of being spawned, so this craft belongs to no game.
    TestCraft craft;
    auto* circle = new CollisionCircle;
    craft.collisionCircles.addChild(circle);
    circle->local_attach(&craft, V3(5, 0, 0), 3);
    // Set by hand, so that the last check can tell whether the update cleared it.
    circle->inPlayArea = true;
    craft.position = V3(1000, 2000, 0);
    craft.scale = V3(-2, 1, 1);
    craft.onXformChanged();
    // The scale of -2 mirrors the offset, 1000 + 5 * -2 = 990, while the radius takes its size
    // without the sign, 3 * 2 = 6.
    EXPECT_NEAR(circle->centre.x, 990, 1e-3f);
    EXPECT_NEAR(circle->centre.y, 2000, 1e-3f);
    EXPECT_EQ(circle->radius, 6.0f);
    // Far outside any play area, but with no game there is no play area to leave.
    EXPECT_TRUE(circle->inPlayArea);
}

TEST_F(GamePlay, OwnerIsRequiredWhenAsked)
{
    TestCraft* craft = spawnCraft(true, 0, 0, 0, 0);
    // With no owner set, the getter must stop with a fatal error instead of handing back null.
    EXPECT_NE(fatalMessage([&] { craft->getPlayerOwner(); }).find(u"playerOwner != NULL"), std::u16string::npos);
}

}  // namespace

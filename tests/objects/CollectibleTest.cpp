/*
 * Drops coins and powerups in a session of a server and two clients and checks how they fall,
 * bounce, get collected and end. A test spawns the pickup on the server, often sets an exact
 * course with moveCoin, runs frames, and then compares the server's object with the clients'
 * copies or looks it up by id. Bounce tests start one unit from an edge, so that a single frame
 * decides the result. Speeds are per second and a frame is a sixtieth of one.
 */
#include <cmath>
#include <numbers>

#include "support/PickupFixture.h"
#include "objects/CollectibleCoin.h"
#include "objects/CollectiblePowerup.h"
#include "base/CollisionCircle.h"
#include "core/MathConstants.h"

namespace {

class CollectibleTest : public PickupFixture {
protected:
    CollectibleCoin* dropCoin(int32_t type, const V3& at)
    {
        return drop<CollectibleCoin>([&](CollectibleCoin* coin) { coin->setup(type, at); });
    }

    // Sets the starfield's direction at once on every peer.
    void turnStarfield(float angle)
    {
        for (NetRole* role : roles()) {
            controllerOf(*role).starfieldDirection.setValue(angle);
        }
    }

    // Puts the coin in motion from the server, as a bounce does.
    void moveCoin(CollectibleCoin* coin, const V3& at, const V3& velocity)
    {
        onServer([&] { coin->setMotion(at, velocity); });
    }

    std::vector<NetRole*> roles() { return {&serverRole(), &client(0), &client(1)}; }

    float floorY()
    {
        float y = 0;
        // floorY takes no peer as argument, so it is asked inside onServer and the result is
        // carried out by reference.
        onServer([&] { y = CollectibleGravityBounce::floorY(); });
        return y;
    }

    // By id: the object itself is deleted by then.
    bool goneEverywhere(int32_t uid)
    {
        // A copy left on a single peer is enough to fail.
        for (NetRole* role : roles()) {
            if (role->lookupObject(uid)) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(CollectibleTest, FloorSideFollowsTheFallingDirection)
{
    struct Case {
        float angle;
        int32_t floor;
    };
    // Each quarter turn is closed at its upper end: kPi / 4 still gives the right side and 0.01
    // more gives the top. Past 7 * kPi / 4 the range wraps round to the right side again.
    const Case cases[] = {
        {0.0f, Collectible::SIDE_RIGHT},          {kPi / 4, Collectible::SIDE_RIGHT},
        {kPi / 4 + 0.01f, Collectible::SIDE_TOP}, {3 * kPi / 4, Collectible::SIDE_TOP},
        {kPi, Collectible::SIDE_LEFT},            {5 * kPi / 4, Collectible::SIDE_LEFT},
        {3 * kPi / 2, Collectible::SIDE_BOTTOM},  {7 * kPi / 4, Collectible::SIDE_BOTTOM},
        {7 * kPi / 4 + 0.01f, Collectible::SIDE_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(CollectibleGravityBounce::floorSide(c.angle), c.floor);
    }
}

TEST_F(CollectibleTest, FirstCollectingCircleCreditsItsPlayerOnEveryPeer)
{
    // Both ships lie on the coin, so both could collect it in the same frame; only player 0 may
    // get the 1000 points.
    giveShip(0, V3(100, 0, 0));
    giveShip(1, V3(100, 0, 0));
    frames(2);
    CollectibleCoin* coin = dropCoin(1, V3(100, 0, 0));
    const int32_t uid = coin->objectUID;
    ASSERT_TRUE(runUntil([&] { return !serverRole().lookupObject(uid); }, 5));
    // The removal and the score need a few frames to reach the clients.
    frames(3);
    EXPECT_TRUE(goneEverywhere(uid));
    for (NetRole* role : roles()) {
        EXPECT_EQ(playerOf(0, role)->score, 1000);
        EXPECT_EQ(playerOf(1, role)->score, 0);
        EXPECT_EQ(controllerOf(*role).waveStats.coinsSpawned, 1);
        EXPECT_EQ(controllerOf(*role).waveStats.coinsCollected, 1);
    }
}

TEST_F(CollectibleTest, ReservedPowerupIsLeftToItsPlayerAndUncounted)
{
    // The other player's ship sits right on the powerup while its owner is 200 units away, so five
    // frames without a pickup show that the reservation holds.
    giveShip(1, V3(0, 0, 0));
    giveShip(0, V3(0, 200, 0));
    frames(2);
    auto* powerup = drop<CollectiblePowerup>([&](CollectiblePowerup* p) { p->setup(V3(0, 0, 0), playerOf(0)); });
    const int32_t uid = powerup->objectUID;
    frames(5);
    ASSERT_NE(serverRole().lookupObject(uid), nullptr);
    // The powerup may have drifted since the drop, so the ship is steered to where it is now.
    steerShip(0, powerup->position);
    frames(5);
    EXPECT_TRUE(goneEverywhere(uid));
    for (NetRole* role : roles()) {
        EXPECT_EQ(controllerOf(*role).waveStats.powerupsSpawned, 0);
        EXPECT_EQ(controllerOf(*role).waveStats.powerupsCollected, 0);
        EXPECT_EQ(playerOf(1, role)->score, 0);
    }
}

TEST_F(CollectibleTest, SetupRunsWithoutZOnEveryPeer)
{
    // The z of 5 passed in must be dropped by setup itself, before any frame runs.
    CollectibleCoin* coin = dropCoin(0, V3(10, 20, 5));
    EXPECT_EQ(coin->position.z, 0.0f);
    frames(2);
    CollectibleCoin* copy = copyOn(client(0), coin);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->position.z, 0.0f);
    // The same shared launch everywhere (the clients' starfield direction differs by its 16-bit rounding).
    EXPECT_NEAR(copy->velocity.x, coin->velocity.x, 0.01f);
    EXPECT_NEAR(copy->velocity.y, coin->velocity.y, 0.01f);
}

TEST_F(CollectibleTest, FloorBouncesHalveTheSpeedUntilTooSlow)
{
    CollectibleCoin* coin = dropCoin(0, V3(0, 0, 0));
    frames(2);
    const float floor = floorY();
    // At 180 per second a frame covers 3 units, enough to cross the floor from 1 unit above it.
    moveCoin(coin, V3(0, floor + 1, 0), V3(0, -180, 0));
    frame();
    // Reflected at the floor and halved; the clients take the new course.
    EXPECT_GT(coin->velocity.y, 50.0f);
    // Half of 180 is 90, and one frame of the 256 pull changes that by about 4, hence the wide
    // bounds around it.
    EXPECT_LT(coin->velocity.y, 100.0f);
    frames(2);
    CollectibleCoin* copy = copyOn(client(0), coin);
    ASSERT_NE(copy, nullptr);
    // A client takes the course in the frame it was sent and moves on from there: at most one step apart.
    EXPECT_NEAR(copy->position.y, coin->position.y, 100 * kStep);
    // 256 * kStep is the speed gained in one step of falling, about 4.3; the 0.1 leaves room for
    // rounding.
    EXPECT_NEAR(copy->velocity.y, coin->velocity.y, 256 * kStep + 0.1f);
    // The next floor bounce comes back slower than 50 and ends the coin.
    const int32_t uid = coin->objectUID;
    // Leaving the floor at about 90, the coin is back after some 0.7 s and would rebound at about
    // 45. The limit of 120 frames is 2 s.
    ASSERT_TRUE(runUntil([&] { return !serverRole().lookupObject(uid); }, 120));
    frames(3);
    EXPECT_TRUE(goneEverywhere(uid));
}

TEST_F(CollectibleTest, OpenSideLetsThePickupRiseAndFallBack)
{
    CollectibleCoin* coin = dropCoin(0, V3(0, 0, 0));
    frames(2);
    const float top = playRect().top;
    moveCoin(coin, V3(0, top + 1, 0), V3(0, 100, 0));
    frame();
    // A closed edge would have turned the speed downwards in this frame.
    EXPECT_GT(coin->velocity.y, 0.0f);
    EXPECT_GT(coin->position.y, top);
    ASSERT_TRUE(runUntil([&] { return coin->position.y < top; }, 120));
    EXPECT_LT(coin->velocity.y, 0.0f);
}

TEST_F(CollectibleTest, TurnedStarfieldMakesTheLeftEdgeTheFloor)
{
    // At angle 0 the pull runs along -x. The direction is turned before the drop, so the coin
    // falls that way from its launch.
    turnStarfield(0);
    CollectibleCoin* coin = dropCoin(0, V3(0, 0, 0));
    frames(2);
    const float left = playRect().left;
    moveCoin(coin, V3(left + 1, 0, 0), V3(-180, 0, 0));
    frame();
    // Falling towards -x: reflected and halved at the left edge.
    EXPECT_GT(coin->velocity.x, 50.0f);
    EXPECT_LT(coin->velocity.x, 100.0f);
    // The bottom is now an ordinary edge: reflected without losing speed.
    const float bottom = floorY();
    moveCoin(coin, V3(0, bottom + 1, 0), V3(0, -180, 0));
    frame();
    // The pull now acts along x only, so y comes back as exactly 180.
    EXPECT_FLOAT_EQ(coin->velocity.y, 180.0f);
}

TEST_F(CollectibleTest, UnderWaterTheFallIsHalvedOnEveryPeer)
{
    struct Case {
        int32_t planet;
        float pull;
    };
    // Planet 3 shows the water layer.
    for (const Case& c : {Case{0, 256}, Case{3, 128}}) {
        SCOPED_TRACE(c.planet);
        for (NetRole* role : roles()) {
            // Set on each peer directly, since the clients' copies are checked for the same pull
            // as the server's coin.
            controllerOf(*role).sceneryPlanet = c.planet;
        }
        CollectibleCoin* coin = dropCoin(0, V3(0, 0, 0));
        frames(2);
        // Starting at rest in the middle gives the coin room: the peers are measured one after
        // another, so it falls for over 60 frames in all without being allowed to meet the floor.
        moveCoin(coin, V3(0, 0, 0), V3(0, 0, 0));
        frames(2);
        for (NetRole* role : roles()) {
            const float before = copyOn(*role, coin)->velocity.y;
            frames(20);
            // Twenty frames change the speed by 256 / 3, about 85.3, in the open and by about 42.7
            // under water.
            EXPECT_NEAR(copyOn(*role, coin)->velocity.y, before - c.pull * 20 * float(kStep), 0.5f);
        }
    }
}

TEST_F(CollectibleTest, SideEdgeReflectsWithoutLoss)
{
    CollectibleCoin* coin = dropCoin(0, V3(0, 0, 0));
    frames(2);
    const float right = playRect().right;
    // One frame at 300 covers 5 units, which takes the coin past the edge 1 unit away.
    moveCoin(coin, V3(right - 1, 0, 0), V3(300, 0, 0));
    frame();
    EXPECT_FLOAT_EQ(coin->velocity.x, -300.0f);
}

}  // namespace

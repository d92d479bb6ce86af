/*
 * Follows a craft's state from the server to its clients by two routes: the state a player
 * receives on joining, and the calls that reach players already in the game. Changes are made
 * inside onServer, then the client's copy is compared with the server's craft or with the values
 * set. Some numbers are chosen to lose precision on the way, which shows what was really sent.
 */
#include <cmath>

#include "support/CraftSession.h"

namespace {

using GameObjectReplication = CraftSession;

TEST_F(GameObjectReplication, LateJoinerReceivesOwnerPoseHeadingFlagsAndCircles)
{
    TestCraft* craft = spawnCraft(true, 100, -50, 2, 12);
    // All of this is set before the second player joins, so its client can't have seen the calls
    // and must get the values with the craft itself.
    onServer([&] {
        craft->setPlayerOwner(playerOf(0));
        craft->setIntangible(true);
        craft->position = V3(100.3f, -50.7f, 7);
        craft->rotation = V3(0.1f, 0.2f, 0.3f);
        craft->scale = V3(2, 0.5f, 3);
        craft->setHeading(1.0f);
        craft->onXformChanged();
    });
    addPlayer();
    TestCraft* copy = copyOn(client(1), craft);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->playerOwner.get(), playerOf(0, &client(1)));
    EXPECT_TRUE(copy->intangible);
    EXPECT_TRUE(copy->enemySide);
    // Only x, y, rotation z and the two scales travel, as 16-bit floats.
    EXPECT_NEAR(copy->position.x, 100.3f, 0.07f);
    // A 16-bit float has 11 significant bits, giving steps of 0.0625 between 64 and 128 and
    // 0.03125 between 32 and 64. The tolerances for x and y are just above one step.
    EXPECT_NEAR(copy->position.y, -50.7f, 0.04f);
    EXPECT_EQ(copy->position.z, 0.0f);
    EXPECT_EQ(copy->rotation.x, 0.0f);
    EXPECT_EQ(copy->rotation.y, 0.0f);
    EXPECT_NEAR(copy->rotation.z, 0.3f, 0.001f);
    EXPECT_EQ(copy->scale.x, 2.0f);
    EXPECT_EQ(copy->scale.y, 0.5f);
    EXPECT_EQ(copy->scale.z, 1.0f);
    EXPECT_NEAR(copy->heading, 1.0f, 0.001f);
    // Compared with the copy's own heading, not with 1.0, so the rounding in transit doesn't
    // count.
    EXPECT_NEAR(copy->direction.x, std::cos(copy->heading), 1e-6f);
    EXPECT_NEAR(copy->direction.y, std::sin(copy->heading), 1e-6f);

    const auto serverCircles = circlesOf(*craft);
    const auto clientCircles = circlesOf(*copy);
    ASSERT_EQ(serverCircles.size(), 2u);
    ASSERT_EQ(clientCircles.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clientCircles[i]->objectUID, serverCircles[i]->objectUID);
        EXPECT_EQ(clientCircles[i]->host, copy);
        EXPECT_EQ(clientCircles[i]->baseRadius, 12.0f);
        // The base radius of 12 times the x scale of 2.
        EXPECT_EQ(clientCircles[i]->radius, 24.0f);
        EXPECT_NEAR(clientCircles[i]->centre.x, serverCircles[i]->centre.x, 0.1f);
        EXPECT_NEAR(clientCircles[i]->centre.y, serverCircles[i]->centre.y, 0.1f);
    }
}

TEST_F(GameObjectReplication, CallsReachEveryPeerAndCirclesFollowTheirHost)
{
    // The players' ships have their circles on the player side already.
    const int32_t shipCircles = controllerOf(client(0)).playerCircles.countChildren();
    TestCraft* craft = spawnCraft(false, 0, 0, 2, 8);
    frames(3);
    renderFrame();
    TestCraft* copy = copyOn(client(0), craft);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(circlesOf(*copy).size(), 2u);
    EXPECT_EQ(controllerOf(client(0)).playerCircles.countChildren(), shipCircles + 2);

    onServer([&] {
        craft->setPlayerOwner(playerOf(0));
        craft->setIntangible(true);
        // 40.2 has no exact 16-bit form; the nearest is 40.1875. The exact comparisons below
        // therefore need both sides to hold the same rounded value.
        craft->setPosition(40.2f, 30);
        circlesOf(*craft)[1]->setDamageFactor(0.5f);
    });
    frames(3);
    EXPECT_EQ(copy->playerOwner.get(), playerOf(0, &client(0)));
    EXPECT_TRUE(copy->intangible);
    // The server ran the call with the value its clients read.
    EXPECT_EQ(copy->position.x, craft->position.x);
    EXPECT_EQ(circlesOf(*copy)[1]->centre.x, circlesOf(*craft)[1]->centre.x);
    // The second circle sits 10 to the right of the craft, which is neither scaled nor turned
    // here.
    EXPECT_EQ(circlesOf(*copy)[1]->centre.x, copy->position.x + 10);
    EXPECT_EQ(circlesOf(*copy)[1]->damageFactor, 0.5f);

    // The owner leaves the game: the link clears on every peer.
    addPlayer();
    // Ownership moves to the second player, so the first client stays connected and can watch the
    // link clear.
    onServer([&] { craft->setPlayerOwner(playerOf(1)); });
    frames(3);
    EXPECT_EQ(copy->playerOwner.get(), playerOf(1, &client(0)));
    // Dropping the last client takes the owner out of the game. The peers notice some time later,
    // hence the wait with a limit instead of a fixed number of frames.
    clients.pop_back();
    ASSERT_TRUE(runUntil([&] { return !craft->playerOwner.get() && !copy->playerOwner.get(); }, 600));
}

}  // namespace

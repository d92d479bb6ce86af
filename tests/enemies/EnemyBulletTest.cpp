/*
 * Fires enemy shots at ships and checks which of them hit, what the hit does, and how the shots
 * look on the clients. The hit tests launch a shot on the server, run frames until it is gone or a
 * set time has passed, and then read the ship's damage or state. Shots are followed by their
 * object id, since the object itself may be deleted while frames run. The appearance tests instead
 * keep slow shots alive and compare the server's object with a client's copy.
 */
#include "support/ArmsFixture.h"
#include "appdata/Global.h"
#include "core/MathConstants.h"
#include "enemies/BulletBolt1.h"
#include "enemies/BulletBolt4.h"
#include "enemies/BulletDroppings.h"
#include "enemies/BulletLaunchChick.h"
#include "enemies/BulletLaunchChicken.h"

namespace {

// A shot at speed 256 covers the 200 units to the ship in about 0.8 seconds, or 47 frames at 60 a
// second, so this limit leaves ample time to hit or pass.
constexpr int kShotFrames = 200;

class EnemyBulletTest : public ArmsFixture {
protected:
    // Whether a shot launched by `launch` along +x from (-200, 0) hits a ship circle of radius 10 at (0, side).
    template <class T, class Launch>
    bool passesAndHits(float side, Launch launch)
    {
        TestCraft* ship = craftAt(0, side, 10, false);
        // Placed again a frame later, the circle has not moved since the frame began.
        frame();
        onServer([&] { ship->setPosition(0, side); });
        const int32_t uid = fire<T>(false, launch)->objectUID;
        // The return value is not needed: whether the shot vanished or the limit ran out, the
        // ship's damage decides the result.
        runUntil([&] { return !serverRole().lookupObject(uid); }, kShotFrames);
        const bool hit = ship->damageTaken > 0;
        // The ship is removed so that the next row's shot meets only its own target.
        onServer([&] { ship->destroy(); });
        frames(2);
        return hit;
    }
};

TEST_F(EnemyBulletTest, HitMarginFollowsTheBoltsScaleButNotTheDroppings)
{
    // The sides bracket each limit by one unit. With a ship radius of 10, the boss bolt reaches 10
    // + 8 * 2 = 26, the small bolt 10 + 8 * 0.75 = 16, and the droppings 10 + 8 = 18 even at scale
    // 2.
    struct Row {
        const char* what;
        float scale;
        bool droppings;
        float side;
        bool hits;
    };
    // Bolts reach 8 units times their scale beyond a ship's circle, droppings 8 units whatever their scale.
    const Row rows[] = {
        {"boss bolt", 2.0f, false, 25, true},   {"boss bolt", 2.0f, false, 27, false},
        {"small bolt", 0.75f, false, 15, true}, {"small bolt", 0.75f, false, 17, false},
        {"droppings", 2.0f, true, 17, true},    {"droppings", 2.0f, true, 19, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.what << " passing at " << row.side);
        const bool hit = row.droppings
            ? passesAndHits<BulletDroppings>(
                  row.side, [&](BulletDroppings* b) { b->launch(V3(-200, 0, 0), 0, 256, row.scale); })
            : passesAndHits<BulletBolt4>(
                  row.side, [&](BulletBolt4* b) { b->launch(V3(-200, 0, 0), 0, 256, row.scale, 0xFF0080FF); });
        EXPECT_EQ(hit, row.hits);
    }
}

TEST_F(EnemyBulletTest, AShipThatCrossesABoltBetweenFramesIsHit)
{
    TestCraft* ship = craftAt(-100, 50, 10, false);
    frames(2);
    const int32_t bolt =
        fire<BulletBolt4>(false, [](BulletBolt4* b) { b->launch(V3(0, 50, 0), 0, 0, 1.0f, 0xFFFF00FF); })->objectUID;
    frames(2);
    // The ship jumps from x = -100 to x = 100 in one step past a bolt resting at x = 0. Both end
    // points are far outside the reach of 18 units, so only a test of the path between them can
    // find the hit.
    onServer([&] { ship->setPosition(100, 50); });
    frame();
    EXPECT_EQ(ship->damageTaken, 1);
    EXPECT_EQ(serverRole().lookupObject(bolt), nullptr);
}

TEST_F(EnemyBulletTest, DroppingsKillAShipInPlay)
{
    PlayerObject* ship = giveShip(0, V3(0, -100, 0));
    frames(2);
    const int32_t uid = fire<BulletDroppings>(false, [](BulletDroppings* b) {
        b->launch(V3(0, 0, 0), -kHalfPi, 150, 1.0f);
    })->objectUID;
    ASSERT_TRUE(runUntil([&] { return goneEverywhere(uid); }, kShotFrames));
    frames(2);
    EXPECT_EQ(ship->state, PlayerObject::STATE_DYING);
    EXPECT_EQ(copyOn(client(1), ship)->state, PlayerObject::STATE_DYING);
}

TEST_F(EnemyBulletTest, LayeredBoltCarriesBothColoursAndItsScaleToTheClients)
{
    // The two colours differ, so a client that mixed up the bolt and its front layer would fail.
    const BulletBolt1* bolt = fire<BulletBolt1>(false, [](BulletBolt1* b) {
        b->launchLayered(V3(0, 100, 0), 0, 10, 1.5f, 0x80008000, 0xFF80FF00);
    });
    frames(3);
    const BulletBolt1* seen = copyOn(client(1), bolt);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->color, 0x80008000u);
    EXPECT_EQ(seen->front.color, 0xFF80FF00u);
    EXPECT_FLOAT_EQ(seen->scale.x, 1.5f);
    // The clients animate: the placeholder has made way for a frame of the bolt's sheet.
    EXPECT_NE(seen->pSkin, bolt->pSkin);
    EXPECT_NE(seen->front.pSkin, nullptr);
}

TEST_F(EnemyBulletTest, ThrownBirdsSpinOnTheClientsAndShedFeathersOnlyAtHighDetail)
{
    // Detail 0 has to come first: feathers left over from a pass at detail 1 could still be in the
    // particle group and spoil the check that it is empty.
    for (int32_t detail : {0, 1}) {
        SCOPED_TRACE(detail);
        global->gameConfiguration.set(GameConfiguration::Option::Detail, detail);
        const BulletLaunchChick* chick =
            fire<BulletLaunchChick>(false, [](BulletLaunchChick* b) { b->launch(V3(-300, 0, 0), 0, 20); });
        const BulletLaunchChicken* chicken =
            fire<BulletLaunchChicken>(false, [](BulletLaunchChicken* b) { b->launch(V3(-300, 50, 0), 0, 20); });
        // Three seconds at speed 20 move the birds only 60 units, so both are still flying and the
        // pointers taken above stay usable.
        frames(180);
        // The spin is animation that only the clients run, so the server's rotation stays exactly
        // zero.
        EXPECT_EQ(chick->rotation.z, 0.0f);
        EXPECT_NE(copyOn(client(0), chick)->rotation.z, 0.0f);
        EXPECT_NE(copyOn(client(0), chicken)->rotation.z, 0.0f);
        EXPECT_EQ(controllerOf(client(0)).particleGroup->firstChild != nullptr, detail == 1);
        onServer([&] { serverController().enemyBulletGroup->local_deleteChildren(); });
        frames(2);
    }
}

}  // namespace

/*
 * Checks submarines that are bound to an object of the test level and take their mirroring from
 * it. The tests set the flip on each peer's level object, spawn the boat from that object and
 * follow its damage, its torpedo bursts and the angle at which its hull is shown. That shown angle
 * is kept apart from the navigator's: the clients draw the rocking and swaying, while the server's
 * rotation stays on the plain heading.
 */
#include <cmath>
#include <vector>

#include "core/MathConstants.h"
#include "enemies/BulletTorpedo.h"
#include "enemies/Submarine.h"
#include "level/EditorEnemySubmarine.h"
#include "media/Texture.h"
#include "support/PlanetLevelPlay.h"

namespace {

class Submarines : public PlanetLevelPlay {
protected:
    Submarine* submarine()
    {
        auto* made = spawnFromLevel<Submarine>(PlanetLevel::kSubmarineUID);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed spawn is
        // reported here and the null pointer still reaches the caller.
        EXPECT_NE(made, nullptr);
        return made;
    }

    void setFlip(bool flip)
    {
        // Every peer has its own level object, so the flip is written to all of them; otherwise
        // the copies would face different ways.
        for (NetRole* role : roles()) {
            levelObject<EditorEnemySubmarine>(*role, PlanetLevel::kSubmarineUID)->bFlipHorizonal = flip;
        }
    }

    // The headings of the torpedoes in a role's enemy-bullet group.
    std::vector<float> torpedoHeadings(NetRole& role)
    {
        std::vector<float> headings;
        for (ChildIterator it(controllerOf(role).enemyBulletGroup); !it.bDone; it.next()) {
            if (auto* torpedo = dynamic_cast<BulletTorpedo*>(it.current)) {
                headings.push_back(torpedo->heading);
            }
        }
        return headings;
    }
};

TEST_F(Submarines, ABoundSubmarineTakesItsMirroringFromItsLevelObjectOnEveryPeer)
{
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        setFlip(flip);
        Submarine* boat = submarine();
        frames(2);
        onEveryCopy(boat, [&](Submarine& seen) {
            EXPECT_EQ(seen.editorObject.uid(), PlanetLevel::kSubmarineUID);
            EXPECT_EQ(seen.maxHealth, Submarine::kHealth);
            EXPECT_EQ(seen.points, 8000);
            EXPECT_EQ(seen.classprop_numDamageStages, 2);
            EXPECT_TRUE(seen.keyEligible);
            EXPECT_FLOAT_EQ(circleOf(seen)->baseRadius, 25.0f);
            EXPECT_FLOAT_EQ(seen.scale.x, flip ? -1.0f : 1.0f);
        });
    }
}

TEST_F(Submarines, HalfItsHealthShowsTheDamagedFrameAndAKillEndsItOnEveryPeer)
{
    Submarine* boat = submarine();
    const Texture* sheet = findSheet(u"submarine");
    hit(*boat, forTwoPlayers(Submarine::kHealth / 2));
    frames(2);
    onEveryCopy(boat, [&](Submarine& seen) {
        EXPECT_EQ(seen.damageStage, 1);
        EXPECT_EQ(seen.pSkin, sheet->skins[1]);
    });
    // The server keeps the plain heading in the second stage; only the shown hull sways.
    EXPECT_FLOAT_EQ(boat->rotation.z, boat->navigator->angle);
    // Asks for the hull's angle at time 0.2 without changing the boat. With a base angle of 0, any
    // other result is the sway of the damaged stage.
    EXPECT_NE(boat->shownAngle(0, 0.2), 0.0f);
    renderFrame();
    const auto id = boat->objectUID;
    hit(*boat, 1000000);
    frames(4);
    EXPECT_GT(playerOf(0)->score, 0);
    for (NetRole* role : roles()) {
        EXPECT_EQ(role->lookupObject(id), nullptr);
    }
}

TEST_F(Submarines, BurstsOfThreeTorpedoesLeaveASecondApartEveryTenSecondsHeadingLeft)
{
    // The mirrored boat faces left, so its torpedoes are expected at heading pi.
    setFlip(true);
    submarine();
    std::vector<double> launches;
    size_t seen = 0;
    for (int frame = 0; frame < 60 * 36; ++frame) {
        frames(1);
        const size_t now = torpedoHeadings(serverRole()).size();
        if (now > seen) {
            launches.push_back(double(frame) * kStep);
        }
        seen = now;
    }
    ASSERT_GE(launches.size(), 6u);
    // Torpedoes in a burst are one second apart, and the ten-second pause runs from the last of
    // them: 14.5 + 10 = 24.5. A third burst would start at 36.5, after the 36 seconds simulated
    // here.
    const double expected[] = {12.5, 13.5, 14.5, 24.5, 25.5, 26.5};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(launches[i], expected[i], 0.1) << i;
    }
    for (NetRole* role : roles()) {
        for (float heading : torpedoHeadings(*role)) {
            EXPECT_NEAR(heading, kPi, 0.01f);
        }
    }
}

// The shown hull rocks twice after a launch, towards the side it faces, and sways in its damaged stage; only the
// clients draw it so.
TEST_F(Submarines, TheHullRocksTowardsItsFacingAfterALaunchAndSwaysWhenDamaged)
{
    struct Case {
        bool flip;
        float recoil;
        int32_t stage;
        double time;
        float turn;
    };
    // The sway expected at time 0.2, about 0.1. Mirroring does not change its sign, unlike that of
    // the recoil.
    const float sway = 0.1f * std::sin(8 * 0.2f);
    // At recoil 0.75 and 0.25 the turn is a quarter of the value, 0.1875 and 0.0625, and at 0.5 it
    // is zero between the two rocks. In the last row both effects add up: 0.1 - 0.1875 is about
    // -0.0875.
    const Case cases[] = {
        {false, 0.75f, 0, 0.2, 0.1875f}, {false, 0.25f, 0, 0.2, 0.0625f},       {false, 0.5f, 0, 0.2, 0.0f},
        {true, 0.75f, 0, 0.2, -0.1875f}, {true, 0.25f, 0, 0.2, -0.0625f},       {false, 0.0f, 1, 0.2, sway},
        {false, 0.0f, 0, 0.2, 0.0f},     {true, 0.75f, 1, 0.2, sway - 0.1875f},
    };
    Submarine* boat = submarine();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flip << " " << c.recoil << " " << c.stage);
        setFlip(c.flip);
        // Recoil and stage are set by hand and no frame runs inside the loop, so shownAngle() sees
        // exactly the values of the row.
        boat->recoil.value = c.recoil;
        boat->damageStage = c.stage;
        EXPECT_NEAR(boat->shownAngle(1.0f, c.time), 1.0f + c.turn, 1e-5f);
    }
    // Undoes the table's changes before frames run again, so that the launch below starts from an
    // undamaged, unmirrored boat at rest.
    boat->recoil.value = 0;
    boat->damageStage = 0;
    setFlip(false);

    // A quarter second after the first launch a client shows the hull at the first, larger rock.
    Submarine* seen = copyOn(client(0), boat);
    ASSERT_NE(seen, nullptr);
    int frame = 0;
    // Waits up to 14 seconds, enough for the first launch at about 12.5. The limit keeps the loop
    // from running forever if no torpedo appears.
    while (torpedoHeadings(client(0)).empty() && frame++ < 60 * 14) {
        frames(1);
    }
    ASSERT_FALSE(torpedoHeadings(client(0)).empty());
    frames(15);
    // Equals the table's turn for recoil 0.75. The navigator's angle is subtracted so that only
    // the rocking is measured.
    EXPECT_NEAR(seen->rotation.z - seen->navigator->angle, 0.1875f, 0.01f);
    EXPECT_FLOAT_EQ(boat->rotation.z, boat->navigator->angle);
}

}  // namespace

/*
 * Checks free and docked satellites in a session of one server and two clients. The fixture gives
 * player 0 a ship and a dock, each test launches its satellite through spawn, and frames are
 * stepped so that the server's state can reach the clients before their copies are looked up with
 * copyOn. Changes made after the launch go through onServer, and a client's copy shows them only
 * once further frames have run.
 */
#include <cmath>
#include <numbers>

#include "appdata/Global.h"
#include "core/MathConstants.h"
#include "effects/BurstEffect.h"
#include "effects/FlareEffect.h"
#include "objects/PlayerDock.h"
#include "objects/Satellite.h"
#include "support/PickupFixture.h"
#include "widgets/RingPulse.h"

namespace {

class SatelliteTest : public PickupFixture {
protected:
    void SetUp() override
    {
        PickupFixture::SetUp();
        ship = giveShip(0, V3(-200, 0, 0));
        dockOfShip = spawn<PlayerDock>(&GameController::shipGroup, [&](PlayerDock* d) {
            d->construct(1, playerOf(0), nullptr, V3(-20, 50, 0));
        });
        // The tests look up the dock's copy on the clients, so it needs frames to get there before
        // a test begins.
        frames(2);
    }

    Satellite* launch(const V3& at)
    {
        return spawn<Satellite>(&GameController::satelliteGroup, [&](Satellite* s) { s->launch(at); });
    }

    std::vector<NetRole*> roles() { return {&serverRole(), &client(0), &client(1)}; }

    // The effects of the kind in the role's effect group.
    template <class T>
    static int countEffects(NetRole& role)
    {
        int count = 0;
        for (ChildIterator it(controllerOf(role).effectGroup); !it.bDone; it.next()) {
            // The comparison adds 0 or 1, so effects of other kinds add nothing, while a class
            // derived from T counts as T.
            count += dynamic_cast<T*>(static_cast<VyrBase*>(it.current)) != nullptr;
        }
        return count;
    }

    PlayerObject* ship = nullptr;
    PlayerDock* dockOfShip = nullptr;
};

TEST_F(SatelliteTest, LaunchesOffTheAxesAlikeOnEveryPeer)
{
    // The checks below are ranges, which a single launch could meet by chance, so eight are tried.
    for (int i = 0; i < 8; ++i) {
        Satellite* satellite = launch(V3(0, 0, 0));
        frames(2);
        const V3 v = satellite->velocity;
        const float speed = v.length();
        EXPECT_GE(speed, 100.0f);
        EXPECT_LT(speed, 200.0f);
        // Between pi/16 and 3 pi/16 past one of the four axes.
        const float pastAxis = std::fmod(std::atan2(v.y, v.x) + 2 * kPi, kPi / 2);
        // atan2 may be negative, and adding 2 pi keeps the remainder positive: a heading of -70
        // degrees becomes 290 and leaves 20 past the last axis, within the allowed 11.25 to 33.75.
        // The 1e-4 takes up float rounding.
        EXPECT_GE(pastAxis, kPi / 16 - 1e-4f);
        EXPECT_LE(pastAxis, 3 * kPi / 16 + 1e-4f);
        for (NetRole* role : roles()) {
            Satellite* copy = copyOn(*role, satellite);
            ASSERT_NE(copy, nullptr);
            EXPECT_NEAR(copy->position.x, satellite->position.x, 0.25f);
            EXPECT_NEAR(copy->position.y, satellite->position.y, 0.25f);
        }
    }
}

TEST_F(SatelliteTest, BouncesOnlyWhenMovingOutwardBeyondTheEdge)
{
    Satellite* satellite = launch(V3(0, 0, 0));
    frames(2);
    const WorldRect area = playRect();
    // Beyond the right edge moving inward: left alone.
    onServer([&] { satellite->setMotion(V3(area.right + 10, 0, 0), V3(-100, 0, 0)); });
    frame();
    // A bounce decided by position alone would have turned this into +100.
    EXPECT_EQ(satellite->velocity.x, -100.0f);
    // Beyond the top moving outward: turned back on every peer.
    onServer([&] { satellite->setMotion(V3(0, area.top - 1, 0), V3(0, 150, 0)); });
    // With y pointing up, the start is one unit short of the top edge, so the satellite first has
    // to cross it at speed 150. The frames cover that and the trip to the clients.
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_EQ(copyOn(*role, satellite)->velocity.y, -150.0f);
    }
}

TEST_F(SatelliteTest, FreeSatelliteVanishesAfterFifteenSeconds)
{
    Satellite* satellite = launch(V3(0, 0, 0));
    // The id is kept because the satellite is deleted during the test, after which its pointer
    // must not be followed.
    const int32_t uid = satellite->objectUID;
    frames(static_cast<int>(14.5 / kStep));
    ASSERT_NE(serverRole().lookupObject(uid), nullptr);
    // Together with the 14.5 seconds already run, this bounds the end of life between 14.5 and
    // 15.5 seconds.
    ASSERT_TRUE(runUntil([&] { return !serverRole().lookupObject(uid); }, static_cast<int>(1.0 / kStep)));
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_EQ(role->lookupObject(uid), nullptr);
    }
}

TEST_F(SatelliteTest, AFreeSatelliteGlowsOnClientsAndVanishesInRingsAndAFlare)
{
    struct Case {
        int32_t detail;
        int bursts;
    };
    // Detail 0 leaves out the burst, while the flare is expected at both settings.
    for (const Case& c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.detail);
        global->gameConfiguration.set(GameConfiguration::Option::Detail, c.detail);
        Satellite* satellite = launch(V3(0, 0, 0));
        frames(2);
        // The server keeps the glow object but makes no ring for it, as nothing is drawn there.
        EXPECT_EQ(satellite->glow.ring(), nullptr);
        for (size_t i = 0; i < 2; ++i) {
            const RingPulse* ring = copyOn(client(i), satellite)->glow.ring();
            ASSERT_NE(ring, nullptr);
            EXPECT_EQ(ring->color, Satellite::kGlowColour);
            EXPECT_FLOAT_EQ(ring->scale.x, 0.4f);
            EXPECT_EQ(ring->spinRate, 0.0f);
        }
        // Effects from the previous case may still be running, so the checks compare the increase
        // and not the total.
        const int bursts = countEffects<BurstEffect>(client(0));
        const int flares = countEffects<FlareEffect>(client(0));
        onServer([&] { satellite->vanish(); });
        frames(2);
        EXPECT_EQ(countEffects<BurstEffect>(client(0)) - bursts, c.bursts);
        EXPECT_EQ(countEffects<FlareEffect>(client(0)) - flares, 1);
        EXPECT_EQ(countEffects<FlareEffect>(serverRole()), 0);
    }
}

TEST_F(SatelliteTest, DockedSatelliteRidesTheDockAndIsReleasedWithFreshLife)
{
    Satellite* satellite = launch(V3(0, 0, 0));
    // Using up some life first lets the check after the release tell a renewed life from one that
    // merely resumes.
    frames(60);
    EXPECT_LT(satellite->lifeTime, 14.5);
    onServer([&] { dockOfShip->dock(satellite); });
    // The satellite needs time to reach the dock before the two positions can be compared.
    frames(static_cast<int>(1.2 / kStep));
    for (NetRole* role : roles()) {
        Satellite* copy = copyOn(*role, satellite);
        PlayerDock* dock = copyOn(*role, dockOfShip);
        EXPECT_EQ(copy->getDock(), dock);
        EXPECT_EQ(copy->playerOwner.get(), playerOf(0, role));
        EXPECT_NEAR(copy->position.x, dock->position.x, 0.5f);
        EXPECT_NEAR(copy->position.y, dock->position.y, 0.5f);
    }
    // Held: its life does not run.
    const double life = satellite->lifeTime;
    frames(30);
    EXPECT_EQ(satellite->lifeTime, life);

    onServer([&] { dockOfShip->dock(nullptr); });
    frames(3);
    // Three frames have passed since the release, each taking at most one step of life, and the
    // fourth step is slack.
    EXPECT_NEAR(satellite->lifeTime, Satellite::kLifeTime, 4 * kStep);
    const V3 away = satellite->position - ship->position;
    const float direction = std::atan2(satellite->velocity.y, satellite->velocity.x);
    // The release heads away from the ship. std::remainder wraps the difference into -pi to pi, so
    // headings of 179 and -179 degrees count as 2 degrees apart, not 358.
    EXPECT_NEAR(std::remainder(direction - std::atan2(away.y, away.x), 2 * kPi), 0.0f, kPi / 16 + 0.01f);
    for (NetRole* role : roles()) {
        Satellite* copy = copyOn(*role, satellite);
        EXPECT_EQ(copy->getDock(), nullptr);
        EXPECT_EQ(copy->playerOwner.get(), nullptr);
        EXPECT_NEAR(copy->velocity.length(), satellite->velocity.length(), 1.0f);
    }
}

TEST_F(SatelliteTest, KickPushesTheRidingSatelliteBack)
{
    Satellite* satellite = launch(V3(0, 0, 0));
    onServer([&] { dockOfShip->dock(satellite); });
    frames(static_cast<int>(1.2 / kStep));
    onServer([&] { satellite->kick(-2, 4); });
    // The push is read after a single frame, because the satellite soon springs back.
    frame();
    // The ship faces the starfield's direction (up): pushed down, then back within a quarter second.
    EXPECT_LT(satellite->position.y, dockOfShip->position.y - 1);
    frames(static_cast<int>(0.3 / kStep));
    EXPECT_NEAR(satellite->position.y, dockOfShip->position.y, 0.1f);
}

}  // namespace

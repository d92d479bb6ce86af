#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "objects/PlayerDock.h"
#include "player/BulletFlamethrower.h"
#include "player/SatelliteRocket.h"
#include "player/SatelliteWeapon.h"
#include "support/ArmsFixture.h"

namespace {

// A hosted game of two players where player 0's ship, alive at the bottom of the view, has a satellite docked in
// its first dock.
class SatelliteWeaponTest : public ArmsFixture {
protected:
    void SetUp() override
    {
        ArmsFixture::SetUp();
        ship = shipWithAllResources(V3(0, -150, 0));
        firstDock = static_cast<PlayerDock*>(ship->getDocks()->firstChild);
    }

    // A satellite of the type dropped at the first dock, which takes it; after `fired` shots on every peer.
    SatelliteWeapon* dockSatellite(int32_t type, int32_t fired = 0)
    {
        SatelliteWeapon* satellite = nullptr;
        onServer([&] { satellite = static_cast<SatelliteWeapon*>(Satellite::drop(type, firstDock->position)); });
        frames(3);
        for (NetRole* role : roles()) {
            copyOn(*role, satellite)->shotsFired = fired;
        }
        frames(static_cast<int>(1.0 / kStep));
        return satellite;
    }

    // Holds the satellite button until the first bullet flies; the seconds it took (-1: none in `seconds`).
    double secondsToFirstShot(double seconds)
    {
        holdButton(0, PlayerInfo::BUTTON_SATELLITE, true);
        for (int i = 1; i <= static_cast<int>(seconds / kStep); ++i) {
            frame();
            if (serverController().playerBulletGroup->countChildren() > 0) {
                return i * kStep;
            }
        }
        return -1;
    }

    std::vector<NetRole*> roles() { return {&serverRole(), &client(0), &client(1)}; }

    PlayerObject* ship = nullptr;
    PlayerDock* firstDock = nullptr;
};

struct SatelliteKind {
    int32_t type;
    const char16_t* bullet;
    int32_t ammo;
    double spinUp;
};

// Every kind, fresh and with one shot left: docked, it fires its own bullet after its spin-up while the button is
// held, on every peer; its last shot empties it and it vanishes from the dock everywhere.
TEST_F(SatelliteWeaponTest, EachKindFiresItsBulletAfterItsSpinUpAndVanishesWhenEmpty)
{
    const SatelliteKind kinds[] = {
        {Satellite::MICROGUN, u"BulletMicrogun", 125, 0.75},
        {Satellite::FLAMETHROWER, u"BulletFlamethrower", 100, 0.25},
        {Satellite::FLUGUN, u"BulletFluGlop", 15, 0},
        {Satellite::ROCKET, u"BulletRocket", 3, 0},
    };
    for (const SatelliteKind& kind : kinds) {
        for (const bool lastShot : {false, true}) {
            SCOPED_TRACE(std::to_string(kind.type) + (lastShot ? " last shot" : " fresh"));
            SatelliteWeapon* satellite = dockSatellite(kind.type, lastShot ? kind.ammo - 1 : 0);
            ASSERT_EQ(firstDock->getSatellite(), satellite);
            EXPECT_EQ(satellite->ammo, kind.ammo);
            EXPECT_EQ(satellite->kind, 1);
            const int32_t statBefore = serverController().waveStats.satelliteShotsFired;
            EXPECT_NEAR(secondsToFirstShot(1.5), kind.spinUp, 1.5 * kStep);
            holdButton(0, PlayerInfo::BUTTON_SATELLITE, false);
            renderFrame();
            const std::vector<Flight> flights = flightsIn(&GameController::playerBulletGroup);
            ASSERT_EQ(flights.size(), 1u);
            EXPECT_EQ(flights[0].kind, kind.bullet);
            EXPECT_EQ(serverController().waveStats.satelliteShotsFired, statBefore + 1);
            frames(3);
            for (NetRole* role : roles()) {
                PlayerDock* dock = copyOn(*role, firstDock);
                EXPECT_EQ(dock->getSatellite() == nullptr, lastShot);
                EXPECT_EQ(controllerOf(*role).playerBulletGroup->countChildren(), 1);
                if (!lastShot) {
                    EXPECT_EQ(copyOn(*role, satellite)->shotsFired, 1);
                }
            }
            if (!lastShot) {
                onServer([&] { firstDock->dock(nullptr); });
                frames(2);
                onServer([&] { satellite->destroy(); });
            }
            onServer([&] { serverController().playerBulletGroup->local_deleteChildren(); });
            frames(static_cast<int>(3.5 / kStep));
        }
    }
}

// What a safe or a boss drops: an armed satellite of one of the four kinds, loose in the satellite group of
// every peer until a dock takes it.
TEST_F(SatelliteWeaponTest, ARandomDropIsALooseArmedSatelliteOnEveryPeer)
{
    std::vector<Satellite*> dropped;
    onServer([&] {
        for (int i = 0; i < 8; ++i) {
            dropped.push_back(Satellite::dropRandom(V3(0, 100, 0)));
        }
    });
    frames(2);
    for (Satellite* satellite : dropped) {
        EXPECT_GE(satellite->type, Satellite::MICROGUN);
        EXPECT_LE(satellite->type, Satellite::ROCKET);
        for (NetRole* role : roles()) {
            auto* copy = dynamic_cast<SatelliteWeapon*>(copyOn(*role, satellite));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->type, satellite->type);
            EXPECT_EQ(copy->getParent(), controllerOf(*role).satelliteGroup.get());
            EXPECT_EQ(copy->getDock(), nullptr);
        }
    }
}

TEST_F(SatelliteWeaponTest, MicrogunStepsAcrossItsBarrelsAndABreakInTheBurstNeedsTheSpinUpAgain)
{
    SatelliteWeapon* satellite = dockSatellite(Satellite::MICROGUN);
    ASSERT_NEAR(secondsToFirstShot(1.0), 0.75, 1.5 * kStep);
    // The ship flies up: the muzzle steps across the heading, so along x: +4, 0, -4, 0, one shot every 0.1 s (the
    // first frame at or past 0.095 s).
    std::vector<float> sides;
    int32_t seen = -1;
    for (int i = 0; i < static_cast<int>(0.35 / kStep); ++i) {
        for (BasicLink* child = serverController().playerBulletGroup->firstChild; child; child = child->next) {
            auto* bullet = static_cast<Bullet*>(child);
            if (bullet->objectUID > seen) {
                seen = bullet->objectUID;
                sides.push_back(bullet->position.x - satellite->position.x);
            }
        }
        frame();
    }
    ASSERT_EQ(sides.size(), 4u);
    const float expected[] = {4, 0, -4, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(sides[i], expected[i], 0.5f) << i;
    }
    // One frame off the button ends the burst; the next shot waits for the whole spin-up.
    holdButton(0, PlayerInfo::BUTTON_SATELLITE, false);
    frame();
    EXPECT_FALSE(satellite->firing);
    onServer([&] { serverController().playerBulletGroup->local_deleteChildren(); });
    frame();
    EXPECT_NEAR(secondsToFirstShot(1.0), 0.75, 1.5 * kStep);
}

TEST_F(SatelliteWeaponTest, ARocketFiresOncePerPressAtMostEveryThreeSeconds)
{
    auto* rocket = static_cast<SatelliteRocket*>(dockSatellite(Satellite::ROCKET));
    // The first rocket of a game comes once three seconds of it have passed.
    frames(static_cast<int>(3.0 / kStep));
    const auto press = [&] {
        holdButton(0, PlayerInfo::BUTTON_SATELLITE, true);
        frames(5);
        holdButton(0, PlayerInfo::BUTTON_SATELLITE, false);
        frames(5);
    };
    press();
    press();
    EXPECT_EQ(rocket->shotsFired, 1);
    frames(static_cast<int>(3.0 / kStep));
    press();
    EXPECT_EQ(rocket->shotsFired, 2);
    EXPECT_EQ(copyOn(client(1), rocket)->shotsLeft(), 1);
}

TEST_F(SatelliteWeaponTest, AFlamePuffHitsEveryCircleItOverlapsAndErasesEnemyBullets)
{
    TestCraft* left = craftAt(-12, 0, 10, true);
    TestCraft* right = craftAt(12, 0, 10, true);
    frames(2);
    const int32_t puff = fire<BulletFlamethrower>(true, [&](BulletFlamethrower* p) {
                             p->launch(playerOf(0), V3(0, -40, 0), std::numbers::pi_v<float> / 2);
                         })->objectUID;
    frames(10);
    for (NetRole* role : roles()) {
        EXPECT_GT(copyOn(*role, left)->damageTaken, 0);
        EXPECT_EQ(copyOn(*role, left)->damageTaken, copyOn(*role, right)->damageTaken);
    }
    EXPECT_TRUE(goneEverywhere(puff));
    // A puff that meets nothing runs 400 units in half a second, erasing the enemy bullets on its way.
    const int32_t enemyShot = spawn<TestCraft>(&GameController::enemyBulletGroup, [](TestCraft* c) {
                                  c->setPosition(-100, -100);
                              })->objectUID;
    BulletFlamethrower* far =
        fire<BulletFlamethrower>(true, [&](BulletFlamethrower* p) { p->launch(playerOf(0), V3(-200, -100, 0), 0); });
    const int32_t uid = far->objectUID;
    frames(static_cast<int>(0.4 / kStep));
    ASSERT_NE(serverRole().lookupObject(uid), nullptr);
    EXPECT_NEAR(far->position.x, -200 + 0.4f / 0.5f * BulletFlamethrower::kReach, 10.0f);
    frames(static_cast<int>(0.2 / kStep));
    EXPECT_TRUE(goneEverywhere(uid));
    EXPECT_TRUE(goneEverywhere(enemyShot));
}

}  // namespace

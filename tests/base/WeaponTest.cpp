#include "support/PickupFixture.h"

#include "base/ClassFactory.h"
#include "appdata/Global.h"
#include "core/ErrorManager.h"
#include "base/ReplicatedCall.h"
#include "base/Weapon.h"

namespace {

// A weapon that counts, on every peer, the shots it fires and the edges of its firing.
class TestGun : public Weapon {
    VYR_CLASS(TestGun)
public:
    TestGun()
    {
        shotInterval = 0.2;
        pressGap = 0.15;
        heatCost = 0.25f;
    }
    void local_fire(const V3&, float) override { ++shots; }
    void onFireStart() override { ++starts; }
    void onFireStop() override { ++stops; }

    int shots = 0;
    int starts = 0;
    int stops = 0;
};

VYR_REGISTER(TestGun, Weapon);

class WeaponTest : public PickupFixture {
protected:
    void SetUp() override
    {
        PickupFixture::SetUp();
        ship = giveShip(0, V3(0, 0, 0));
        // Only the test's gun is in play: the ships' own guns go on every peer.
        for (size_t i = 0; i < clients.size(); ++i) {
            onServer([&] { playerOf(i)->getShip()->getWeapon()->destroy(); });
        }
        frames(2);
        // The reserve moves by the shots alone.
        for (NetRole* role : std::initializer_list<NetRole*>{&serverRole(), &client(0), &client(1)}) {
            copyOn(*role, ship)->coolingRate = 0;
        }
        gun = spawn<TestGun>(&GameController::shipGroup, [&](TestGun* g) { g->install(playerOf(0)); });
        // The game's clock passes the press gap after the start.
        frames(12);
    }

    void holdFire(bool held) { playerOf(0)->buttons[PlayerInfo::BUTTON_FIRE].held = held ? 1 : 0; }

    PlayerObject* ship = nullptr;
    TestGun* gun = nullptr;
};

TEST_F(WeaponTest, FirstShotOfAPressCostsHalfThenOneShotPerInterval)
{
    holdFire(true);
    frame();
    EXPECT_EQ(gun->shots, 1);
    EXPECT_EQ(gun->starts, 1);
    EXPECT_NEAR(ship->getHeatReserve(), 0.875f, 1e-4f);
    // The next shot needs 0.2 s of hold time.
    frames(10);
    EXPECT_EQ(gun->shots, 1);
    ASSERT_TRUE(runUntil([&] { return gun->shots == 2; }, 5));
    EXPECT_NEAR(ship->getHeatReserve(), 0.625f, 1e-4f);
    frames(2);
    TestGun* copy = copyOn(client(0), gun);
    EXPECT_EQ(copy->shots, 2);
    EXPECT_NEAR(copyOn(client(1), ship)->getHeatReserve(), 0.625f, 1e-3f);
}

TEST_F(WeaponTest, PressWithinTheGapWaitsForIt)
{
    holdFire(true);
    frame();
    holdFire(false);
    frame();
    EXPECT_EQ(gun->stops, 1);
    holdFire(true);
    frame();
    // 2 frames after the shot: the gap of 0.15 s has not passed.
    EXPECT_EQ(gun->shots, 1);
    int frameCount = 0;
    ASSERT_TRUE(runUntil([&] { return ++frameCount, gun->shots == 2; }, 20));
    EXPECT_NEAR((frameCount + 2) * kStep, 0.15, 1.5 * kStep);
    // Again a first shot: half the cost.
    EXPECT_NEAR(ship->getHeatReserve(), 0.75f, 1e-4f);
}

TEST_F(WeaponTest, OverheatingStopsFiringOnce)
{
    holdFire(true);
    frame();
    onServer([&] { ship->setOverheated(true); });
    frames(30);
    EXPECT_EQ(gun->stops, 1);
    EXPECT_EQ(gun->shots, 1);
    onServer([&] {
        ship->setOverheated(false);
        ship->setHeatReserve(1.0f);
    });
    frame();
    EXPECT_EQ(gun->shots, 2);
    EXPECT_EQ(gun->starts, 2);
    EXPECT_NEAR(ship->getHeatReserve(), 0.875f, 1e-4f);
}

TEST_F(WeaponTest, LocalGamesSampleEverySecondIntoTheProfile)
{
    Stats& stats = global->profileManager.getCurrentProfile().getWaveStats(0, 0);
    const int32_t before = stats.weaponSecondsTotal;
    frames(static_cast<int>(2.5 / kStep));
    EXPECT_EQ(stats.weaponSecondsTotal - before, 2);
    // An internet game takes no samples.
    serverRole().gameType = NetHost::GAME_INTERNET;
    frames(static_cast<int>(2.5 / kStep));
    EXPECT_EQ(stats.weaponSecondsTotal - before, 2);
}

TEST_F(WeaponTest, SavedLevelFollowsTheRaisedMinimum)
{
    ProfileData& profile = global->profileManager.getCurrentProfile();
    serverController().unlockables[unlockables::kWhiteShip] = 1;
    struct Step {
        int32_t level;
        int32_t saved;
    };
    for (const Step& s : {Step{9, 9}, Step{3, 9}, Step{6, 6}, Step{5, 6}}) {
        SCOPED_TRACE(s.level);
        onServer([&] { gun->setPowerLevel(s.level); });
        EXPECT_EQ(profile.savedWeaponLevel, s.saved);
    }
    frames(2);
    EXPECT_EQ(copyOn(client(1), gun)->getPowerLevel(), 5);
    // A network game's levels stay out of the profile.
    serverRole().gameType = NetHost::GAME_INTERNET;
    onServer([&] { gun->setPowerLevel(8); });
    EXPECT_EQ(profile.savedWeaponLevel, 6);
}

TEST_F(WeaponTest, MadeByTypeNumber)
{
    for (int32_t type = Weapon::ION; type < Weapon::NONE; ++type) {
        SCOPED_TRACE(type);
        std::unique_ptr<Weapon> weapon(Weapon::createByType(type));
        EXPECT_EQ(weapon->type, type);
    }
    FatalErrorTrap trap;
    EXPECT_THROW(Weapon::createByType(-1), FatalError);
    EXPECT_THROW(Weapon::createByType(Weapon::NONE), FatalError);
}

// Objects made by registered class name: the class must exist and be of the asked kind.
TEST_F(WeaponTest, MadeByClassNameOnlyOfTheAskedKind)
{
    std::unique_ptr<Weapon> made(createRegisteredKindOf<Weapon>(u"WeaponLaser"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type, Weapon::LASER);
    EXPECT_EQ(createRegisteredKindOf<Weapon>(u"NoSuchClass"), nullptr);
    EXPECT_EQ(createRegisteredKindOf<Weapon>(u"CollisionCircle"), nullptr);
    FatalErrorTrap trap;
    EXPECT_THROW(createRequiredKindOf<Weapon>(u"NoSuchClass"), FatalError);
    EXPECT_THROW(createRequiredKindOf<Weapon>(u"CollisionCircle"), FatalError);
}

}  // namespace

/*
 * Drops each kind of pick-up into a game of one server and two clients and checks what it does to
 * the score, food, weapon, keys and wave counters of every role. A pick-up set at the ship's own
 * point is collected, while one set well away from it stays to be examined. Tests act on the
 * server's objects, let frames pass, then look up the matching copies on the clients. Some tests
 * call a pick-up's methods directly, to cover values that a normal set-up refuses.
 */
#include <functional>
#include <memory>
#include <string>

#include "appdata/Global.h"
#include "base/Weapon.h"
#include "core/ErrorManager.h"
#include "objects/CollectibleCoin.h"
#include "objects/CollectibleFloatingCoin.h"
#include "objects/CollectibleFood.h"
#include "objects/CollectibleGift.h"
#include "objects/CollectibleKey.h"
#include "objects/CollectiblePlant.h"
#include "objects/CollectiblePopcornMinion.h"
#include "objects/CollectiblePowerup.h"
#include "support/PickupFixture.h"
#include "widgets/RingPulse.h"

namespace {

// Where the first player's ship stands. A pick-up dropped here is collected without anyone
// steering, whereas one at x 200 is 300 away and stays.
const V3 kShipPoint(-100, 0, 0);

class CollectibleKindsTest : public PickupFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because giveShip needs the running game; the two frames then
        // let the clients receive their copies of the ship.
        PickupFixture::SetUp();
        ship = giveShip(0, kShipPoint);
        frames(2);
    }

    std::vector<NetRole*> roles() { return {&serverRole(), &client(0), &client(1)}; }

    // Runs until the pick-up is gone from the server, then lets the clients catch up.
    void awaitCollection(const VyrBase* pickup)
    {
        // The id is taken beforehand because the object may be gone once the wait ends; callers
        // must not use their pointer afterwards either.
        const int32_t uid = pickup->objectUID;
        // A failed assertion here leaves only this helper, so the calling test still goes on to
        // its own checks.
        ASSERT_TRUE(runUntil([&] { return !serverRole().lookupObject(uid); }, 10));
        frames(3);
    }

    // The server's object; a client's state has to be read through copyOn.
    PlayerObject* ship = nullptr;
};

TEST_F(CollectibleKindsTest, CoinSizesGivePointsAndScaleOnEveryPeer)
{
    struct Case {
        int32_t type;
        int32_t points;
        float scale;
    };
    for (const Case& c : {Case{0, 100, 0.6f}, Case{1, 1000, 0.8f}, Case{2, 10000, 1.0f}}) {
        SCOPED_TRACE(c.type);
        auto* coin = drop<CollectibleCoin>([&](CollectibleCoin* k) { k->setup(c.type, V3(200, 0, 0)); });
        frames(2);
        CollectibleCoin* copy = copyOn(client(1), coin);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->points, c.points);
        EXPECT_FLOAT_EQ(copy->scale.x, c.scale);
        EXPECT_EQ(copy->color, 0xFFFAD156u);
    }
    EXPECT_EQ(controllerOf(client(1)).waveStats.coinsSpawned, 3);
}

TEST_F(CollectibleKindsTest, TypesOutsideTheirTablesAreFatal)
{
    // While the trap is in scope a fatal error arrives as a FatalError exception, which the
    // expectations below rely on.
    FatalErrorTrap trap;
    const V3 far(200, 0, 0);
    // Each value is the nearest one outside its table: coins end at 2, food at 9 and gifts just
    // below kCount, while floating coins start at 1, so 0 is refused.
    EXPECT_THROW(drop<CollectibleCoin>([&](CollectibleCoin* k) { k->setup(3, far); }), FatalError);
    EXPECT_THROW(drop<CollectibleFood>([&](CollectibleFood* k) { k->setup(10, far); }), FatalError);
    EXPECT_THROW(drop<CollectibleGift>([&](CollectibleGift* k) { k->setup(weapons::kCount, far); }),
                 FatalError);
    EXPECT_THROW(drop<CollectibleFloatingCoin>([&](CollectibleFloatingCoin* k) { k->setup(0, far, V3()); }),
                 FatalError);
}

// Until its set-up a pick-up holds the type just past its table; the server, which sets up every pick-up it makes,
// shows none without one.
TEST_F(CollectibleKindsTest, APickUpNotYetSetUpHoldsTheTypePastItsTableWhichTheServerWillNotShow)
{
    FatalErrorTrap trap;
    // The class is deduced from the member pointer, so each call below names only the field and
    // the value it should hold before set-up.
    const auto check = [&]<class T>(int32_t T::*type, int32_t unset) {
        SCOPED_TRACE(unset);
        onServer([&] {
            const auto pickup = std::make_unique<T>();
            EXPECT_EQ((*pickup).*type, unset);
            try {
                // Called directly, as the object never went through a set-up or over the network.
                // The next line is reached only if nothing was thrown.
                pickup->netPostReplicate();
                ADD_FAILURE() << "shown without a type";
            } catch (const FatalError& error) {
                // The message is checked too, so that a fatal error with another cause does not
                // pass for the expected one.
                EXPECT_NE(error.message.find(u"Unknown type."), std::u16string::npos);
            }
        });
    };
    check(&CollectibleCoin::coinType, 3);
    check(&CollectibleFloatingCoin::coinType, 4);
    check(&CollectibleFood::foodType, 10);
    check(&CollectibleGift::weaponType, 13);
}

// A gift or food a host sent without its set-up: on a client it shows nothing, and collected it gives no weapon, no
// sound and ends no game.
TEST_F(CollectibleKindsTest, APickUpAHostSentWithoutItsSetUpShowsNothingAndGivesNoWeapon)
{
    FatalErrorTrap trap;
    // The client's copy is used throughout, since the code under test runs in the client's role.
    PlayerObject* seen = copyOn(client(0), ship);
    const int32_t weaponBefore = seen->getWeapon()->type;
    onClient([&] {
        // Inside the host's collect call, as a received call runs.
        client(0).bExecutesOnServer = client(0).bExecutesOnClient = true;
        const auto gift = std::make_unique<CollectibleGift>();
        const auto food = std::make_unique<CollectibleFood>();
        // Both are handled through their base class, first shown and then collected by the ship's
        // own circle, and neither step may end in a fatal error.
        for (Collectible* bare : {static_cast<Collectible*>(gift.get()), static_cast<Collectible*>(food.get())}) {
            EXPECT_NO_THROW(bare->netPostReplicate());
            EXPECT_NO_THROW(bare->onCollected(seen->getPrimaryCircle()));
        }
        // Cleared again so that nothing run later on this client believes it is inside a received
        // call.
        client(0).bExecutesOnServer = client(0).bExecutesOnClient = false;
    });
    EXPECT_EQ(seen->getWeapon()->type, weaponBefore);
}

TEST_F(CollectibleKindsTest, FoodAndPopcornGivePointsAndFood)
{
    struct Case {
        std::string name;
        // A function and not a finished object, so that the drop happens only after the earlier
        // score and food have been noted.
        std::function<VyrBase*()> make;
        int32_t points;
        int32_t food;
        // The wave's food counter is separate from the player's food: popcorn gives the player 1
        // but adds 0 here.
        int32_t foodCounted;
    };
    const Case cases[] = {
        {"food 9", [&] { return drop<CollectibleFood>([](CollectibleFood* f) { f->setup(9, kShipPoint); }); },
         12800, 5, 5},
        {"food 1", [&] { return drop<CollectibleFood>([](CollectibleFood* f) { f->setup(1, kShipPoint); }); },
         1000, 10, 10},
        {"popcorn",
         [&] { return drop<CollectiblePopcorn>([](CollectiblePopcorn* p) { p->setup(kShipPoint, 1.0f); }); }, 1000, 1,
         0},
        {"minion",
         [&] {
             return drop<CollectiblePopcornMinion>([](CollectiblePopcornMinion* p) { p->setup(kShipPoint, 1.0f); });
         },
         1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's values serve as the starting point for every role, which holds because the
        // clients have caught up before each case. The cases add 16 food in all, well short of the
        // fifty that would be exchanged for a missile.
        const int32_t scoreBefore = playerOf(0)->score;
        const int32_t foodBefore = playerOf(0)->food;
        const int32_t countedBefore = serverController().waveStats.foodCollected;
        awaitCollection(c.make());
        for (NetRole* role : roles()) {
            EXPECT_EQ(playerOf(0, role)->score - scoreBefore, c.points);
            EXPECT_EQ(playerOf(0, role)->food - foodBefore, c.food);
            EXPECT_EQ(controllerOf(*role).waveStats.foodCollected - countedBefore, c.foodCounted);
        }
    }
}

TEST_F(CollectibleKindsTest, FiftyFoodBuyAMissile)
{
    // Leaves the player one short. The pick-up completes the fifty, which turn into one missile
    // and leave no food over.
    onServer([&] { playerOf(0)->collectFood(49); });
    awaitCollection(drop<CollectibleFood>([](CollectibleFood* f) { f->setup(0, kShipPoint); }));
    for (NetRole* role : roles()) {
        EXPECT_EQ(playerOf(0, role)->food, 0);
        EXPECT_EQ(playerOf(0, role)->missiles, 1);
    }
}

TEST_F(CollectibleKindsTest, GiftsAndPowerupsChangeTheWeapon)
{
    struct Case {
        std::string name;
        int32_t type;
        int32_t level;
        std::function<VyrBase*()> make;
        int32_t newType;
        int32_t newLevel;
        int32_t points;
    };
    auto gift = [&](int32_t type) {
        // The type is captured by value because the returned function runs long after this call
        // has ended and its parameter is gone.
        return [&, type] { return drop<CollectibleGift>([&](CollectibleGift* g) { g->setup(type, kShipPoint); }); };
    };
    auto powerup = [&] {
        return drop<CollectiblePowerup>([&](CollectiblePowerup* p) { p->setup(kShipPoint, nullptr); });
    };
    // A gift of the weapon already held adds a level, while another type replaces the weapon and
    // keeps the level, here 7. A power-up adds a level to whatever is held: reaching 5 pays (5 +
    // 10) x 100 = 1500. The max power bonus comes only on arriving at 20, so going from 20 to 21
    // pays 4000 alone.
    const Case cases[] = {
        // Max power (100000) and the weapon switch ((3 + 1) x 1000).
        {"same gift to 20", Weapon::GATLING, 19, gift(Weapon::GATLING), Weapon::GATLING, 20, 104000},
        {"same gift past 20", Weapon::GATLING, 20, gift(Weapon::GATLING), Weapon::GATLING, 21, 4000},
        {"other gift", Weapon::GATLING, 7, gift(Weapon::PLASMA), Weapon::PLASMA, 7, 6000},
        // Firepower ((20 + 10) x 100) and max power.
        {"power-up to 20", Weapon::GATLING, 19, powerup, Weapon::GATLING, 20, 103000},
        {"power-up", Weapon::ION, 4, powerup, Weapon::ION, 5, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case installs its own weapon and level, so none depends on what the one before
        // left behind.
        onServer([&] { ship->installWeapon(c.type, c.level); });
        frames(2);
        const int32_t scoreBefore = playerOf(0)->score;
        awaitCollection(c.make());
        for (NetRole* role : roles()) {
            PlayerObject* copy = copyOn(*role, ship);
            ASSERT_NE(copy->getWeapon(), nullptr);
            EXPECT_EQ(copy->getWeapon()->type, c.newType);
            EXPECT_EQ(copy->getWeapon()->getPowerLevel(), c.newLevel);
            EXPECT_EQ(playerOf(0, role)->score - scoreBefore, c.points);
        }
    }
    for (NetRole* role : roles()) {
        // Three gifts and two power-ups: both kinds go into the same pair of counters.
        EXPECT_EQ(controllerOf(*role).waveStats.powerupsSpawned, 5);
        EXPECT_EQ(controllerOf(*role).waveStats.powerupsCollected, 5);
    }
}

TEST_F(CollectibleKindsTest, KeyCountsOnceInTheCollectorsProfile)
{
    // The reference shows later changes while the number below is a copy. All roles run in this
    // one process, so a rise of exactly one means that the collection, seen by three roles, was
    // credited once.
    ProfileData& profile = global->profileManager.getCurrentProfile();
    const int32_t keysBefore = profile.keyBalance;
    awaitCollection(drop<CollectibleKey>([](CollectibleKey* k) { k->setup(kShipPoint); }));
    EXPECT_EQ(profile.keyBalance, keysBefore + 1);
    for (NetRole* role : roles()) {
        EXPECT_EQ(playerOf(0, role)->score, 11111);
        EXPECT_EQ(controllerOf(*role).waveStats.keysSpawned, 1);
        EXPECT_EQ(controllerOf(*role).waveStats.keysCollected, 1);
    }
}

TEST_F(CollectibleKindsTest, AKeyGlowsWithAStillWobblingRingOnClientsOnly)
{
    // At the origin the key is 100 away from the ship, so it is still there to be examined after
    // two frames.
    auto* key = drop<CollectibleKey>([](CollectibleKey* k) { k->setup(V3(0, 0, 0)); });
    frames(2);
    EXPECT_EQ(key->glow.ring(), nullptr);
    const RingPulse* ring = copyOn(client(0), key)->glow.ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->color, 0xFFFFFFA0u);
    EXPECT_FLOAT_EQ(ring->scale.x, 0.4f);
    EXPECT_EQ(ring->spinRate, 0.0f);
    EXPECT_EQ(ring->phaseRate, 4.0);
}

TEST_F(CollectibleKindsTest, FloatingCoinDriftsAtLeastTenUnlessStill)
{
    struct Case {
        V3 velocity;
        V3 expected;
    };
    // A speed of 5 is raised to 10 along the same direction, so (3, 4) becomes (6, 8); 50 is fast
    // enough and stays. Zero has no direction to stretch and means a coin that stands still.
    for (const Case& c : {Case{V3(3, 4, 0), V3(6, 8, 0)}, Case{V3(30, 40, 0), V3(30, 40, 0)}, Case{V3(), V3()}}) {
        SCOPED_TRACE(c.velocity.x);
        auto* coin = drop<CollectibleFloatingCoin>(
            [&](CollectibleFloatingCoin* k) { k->setup(1, V3(200, 100, 0), c.velocity); });
        frames(2);
        for (NetRole* role : roles()) {
            CollectibleFloatingCoin* copy = copyOn(*role, coin);
            ASSERT_NE(copy, nullptr);
            EXPECT_NEAR(copy->velocity.x, c.expected.x, 1e-3f);
            EXPECT_NEAR(copy->velocity.y, c.expected.y, 1e-3f);
        }
    }
}

TEST_F(CollectibleKindsTest, StillFloatingCoinLastsSixtySeconds)
{
    auto* coin =
        drop<CollectibleFloatingCoin>([](CollectibleFloatingCoin* k) { k->setup(3, V3(200, 100, 0), V3()); });
    const int32_t uid = coin->objectUID;
    // Together with the wait below this brackets the lifetime: the coin must exist after 59.5
    // seconds and be gone within about one more.
    frames(static_cast<int>(59.5 / kStep));
    ASSERT_NE(serverRole().lookupObject(uid), nullptr);
    ASSERT_TRUE(runUntil([&] { return !serverRole().lookupObject(uid); }, static_cast<int>(1.0 / kStep)));
    frames(3);
    EXPECT_EQ(client(0).lookupObject(uid), nullptr);
}

TEST_F(CollectibleKindsTest, PlantLeavesAfterItsFlight)
{
    auto* plant = drop<CollectiblePlant>(
        [](CollectiblePlant* p) { p->setup(V3(200, 100, 0), 0.0f, 50.0f, 0xFF00FF00u); });
    frames(2);
    CollectiblePlant* copy = copyOn(client(0), plant);
    ASSERT_NE(copy, nullptr);
    // The duration differs from plant to plant, so the client's copy must match the server's value
    // and not one of its own.
    EXPECT_FLOAT_EQ(copy->duration, plant->duration);
    EXPECT_GE(plant->duration, 1.0);
    EXPECT_LT(plant->duration, 3.0);
    const int32_t uid = plant->objectUID;
    // Copied while the plant still exists, since the pointer must not be followed after the wait.
    const double duration = plant->duration;
    int ticks = 0;
    // The condition counts its own evaluations, which gives the flight time in steps.
    ASSERT_TRUE(runUntil([&] { return ++ticks, !serverRole().lookupObject(uid); }, 200));
    // The tolerance is needed because two frames of the flight had passed before counting began,
    // and the end falls on a whole step.
    EXPECT_NEAR(ticks * kStep, duration, 3 * kStep);
    // Leaving at the end of the flight is not a collection, so it pays nothing.
    EXPECT_EQ(playerOf(0)->score, 0);
}

}  // namespace

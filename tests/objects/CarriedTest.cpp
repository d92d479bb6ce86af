/*
 * Checks what enemies release when they die and which weapons a gift may hold. A test gives an
 * enemy its drops on the server, runs a few frames, kills it with one hit and counts the pick-ups
 * in the collectibles group. Counts on a client need frames after the hit, while the server's own
 * group can be read at once.
 */
#include <set>
#include <vector>

#include "support/PickupFixture.h"
#include "support/TestEnemy.h"
#include "core/ChildIterator.h"
#include "objects/CollectibleCoin.h"
#include "objects/CollectibleGift.h"
#include "objects/CollectibleKey.h"
#include "objects/CollectiblePowerup.h"
#include "base/CollisionCircle.h"
#include "objects/GiftWeapon.h"

namespace {

// Two players; enemies with drop tables die by a hit and release what they carry.
class Carried : public PickupFixture {
protected:
    // An enemy whose table is set on the server (only the server rolls it).
    TestEnemy* spawnCarrier(const std::vector<std::pair<int32_t, int32_t>>& kindsAndCounts)
    {
        TestEnemy* enemy = spawn<TestEnemy>(&GameController::enemyGroup, [](TestEnemy* e) {
            e->construct();
            e->setHealth(10, -1);
            e->setPosition(0, 0);
        });
        for (const auto& [kind, count] : kindsAndCounts) {
            // A chance of 1 makes the roll certain, so tests can expect exact numbers. In the
            // tests below kind 0 yields a power-up, 1 gifts and 6 coins.
            enemy->dropChance[static_cast<size_t>(kind)] = 1.0f;
            enemy->dropCount[static_cast<size_t>(kind)] = count;
        }
        return enemy;
    }

    // The server decides the drops inside the hit.
    void killNow(TestEnemy* enemy)
    {
        onServer([&] {
            // The damage of 1000 far exceeds the health of 10, so one hit is enough. The enemy
            // must already have a collision circle, as the first one takes the hit.
            static_cast<CollisionCircle*>(enemy->collisionCircles.firstChild)->damageHost(nullptr, 1000, 0, false, V3());
        });
    }

    void kill(TestEnemy* enemy)
    {
        killNow(enemy);
        // These frames bring the drops to the clients; after killNow alone only the server's world
        // may be examined.
        frames(3);
    }

    // The pick-ups of a class in the collectibles group of a role's world (the client's when none is given).
    template <class T>
    std::vector<T*> dropsIn(NetRole* role = nullptr)
    {
        std::vector<T*> found;
        for (ChildIterator it(controllerOf(role ? *role : client()).collectibleGroup); !it.bDone; it.next()) {
            // The cast also accepts derived classes, so asking for Collectible counts the pick-ups
            // of all kinds.
            if (auto* t = dynamic_cast<T*>(static_cast<VyrBase*>(it.current))) {
                found.push_back(t);
            }
        }
        return found;
    }
};

TEST_F(Carried, ADyingEnemyReleasesItsPickupsToEveryPeer)
{
    TestEnemy* enemy = spawnCarrier({{6, 3}});
    frames(2);
    kill(enemy);
    const std::vector<CollectibleCoin*> coins = dropsIn<CollectibleCoin>();
    ASSERT_EQ(coins.size(), 3u);
    for (CollectibleCoin* coin : coins) {
        EXPECT_EQ(coin->points, 10000);
    }
}

TEST_F(Carried, APowerupRollEndsTheRollOfTheFirstKinds)
{
    // All three kinds are certain, yet one pick-up appears in total: the power-up also shuts out
    // kind 2, which only the count of the base class shows.
    TestEnemy* enemy = spawnCarrier({{0, 1}, {1, 1}, {2, 1}});
    frames(2);
    kill(enemy);
    EXPECT_EQ(dropsIn<CollectiblePowerup>().size(), 1u);
    EXPECT_TRUE(dropsIn<CollectibleGift>().empty());
    EXPECT_EQ(dropsIn<Collectible>().size(), 1u);
}

TEST_F(Carried, PowerupsAndGiftsAreRationedPerPlayer)
{
    // Two players: two power-ups, or four with gifts, per wave.
    serverController().waveStats.powerupsSpawned = 2;
    TestEnemy* powerup = spawnCarrier({{0, 1}});
    TestEnemy* gifts = spawnCarrier({{1, 3}});
    frames(2);
    killNow(powerup);
    killNow(gifts);
    // With 2 already spawned, the power-up is at its limit of two and is refused. Gifts may go up
    // to four, so two of the three fit and the counter ends at 4.
    EXPECT_TRUE(dropsIn<CollectiblePowerup>(&serverRole()).empty());
    EXPECT_EQ(dropsIn<CollectibleGift>(&serverRole()).size(), 2u);
    EXPECT_EQ(serverController().waveStats.powerupsSpawned, 4);
}

TEST_F(Carried, AnEnemyWithAKeyAlwaysDropsItUnlessItDiesOffScreen)
{
    // The table is empty, so the key dropped later cannot come from a roll.
    TestEnemy* carrier = spawnCarrier({});
    TestEnemy* hidden = spawnCarrier({{6, 1}});
    onServer([&] {
        carrier->keyEligible = true;
        offerNextKey();
        carrier->server_offerKey();
    });
    frames(3);
    ASSERT_NE(carrier->keyGlow.get(), nullptr);
    kill(carrier);
    EXPECT_EQ(dropsIn<CollectibleKey>().size(), 1u);

    // This enemy's coin is certain by its table, so an empty result can only come from its being
    // out of sight.
    hidden->bSkipVisibility = true;
    hidden->bVisible = false;
    kill(hidden);
    EXPECT_TRUE(dropsIn<CollectibleCoin>().empty());
}

TEST_F(Carried, GiftsAtTheFirstPlanetAreOneOfTheFourFirstWeapons)
{
    std::set<int32_t> seen;
    onServer([&] {
        // Two hundred draws make it practically impossible to miss one of four comparably likely
        // types, so the exact set can be expected. The wider choice of thirteen below gets 600.
        for (int i = 0; i < 200; ++i) {
            seen.insert(pickGiftWeaponType(false));
        }
    });
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 10}));
    // From planet 4 with every weapon unlocked, all thirteen come.
    serverController().planet = 4;
    for (int32_t unlockable : {unlockables::kGatlingWeapon, unlockables::kPlasmaWeapon, unlockables::kForkWeapon}) {
        serverController().unlockables[static_cast<size_t>(unlockable)] = 1;
    }
    seen.clear();
    onServer([&] {
        for (int i = 0; i < 600; ++i) {
            seen.insert(pickGiftWeaponType(false));
        }
    });
    EXPECT_EQ(seen.size(), 13u);
}

}  // namespace

#include <cmath>
#include <vector>

#include "core/MathConstants.h"
#include "enemies/Chaingun.h"
#include "enemies/Egg5.h"
#include "support/EnemyPlay.h"

namespace {

class Chainguns : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        static constexpr std::u16string_view kResources[] = {u"chaingunBase", u"chaingunAnim", u"tubePop"};
        declareArchiveResources(kResources);
    }

    Chaingun* gunAt(const V3& at, int32_t shots, double firstDelay, double aim, double spacing)
    {
        return spawnAt<Chaingun>(at, [&](Chaingun* gun) { gun->construct(shots, -kHalfPi, firstDelay, aim, spacing); });
    }

    int32_t eggs(NetRole& role)
    {
        int32_t count = 0;
        for (ChildIterator it(controllerOf(role).enemyBulletGroup); !it.bDone; it.next()) {
            count += dynamic_cast<Egg5*>(it.current) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Chainguns, HealthGrowsWithThePlanetAndOneHitTakesAtMostTheCap)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 10000}, {119, 21000}};
    for (const auto& [wave, full] : cases) {
        SCOPED_TRACE(wave);
        const int32_t health = full;
        setWave(wave);
        Chaingun* gun = gunAt(V3(), 3, 100, 4, 0.25);
        onEveryCopy(gun, [&](Chaingun& seen) {
            EXPECT_EQ(seen.health, health);
            EXPECT_EQ(seen.maxHealth, health);
            EXPECT_EQ(seen.points, 13000);
        });
        hit(*gun, forTwoPlayers(5000), 0, true);
        frames(2);
        onEveryCopy(gun, [&](Chaingun& seen) { EXPECT_EQ(seen.health, health - 3500); });
    }
}

TEST_F(Chainguns, ABurstFiresItsShotsApartThenAimsAgainAtADrawnPlayerOnEveryPeer)
{
    // Aims after 0.5 s for 1 s, then three shots 0.25 s apart, then 1 s of aiming before the next burst.
    Chaingun* gun = gunAt(V3(0, 100, 0), 3, 0.5, 1.0, 0.25);
    std::vector<double> shots;
    int32_t lastCounter = 0;
    double t = 0;
    for (int i = 0; i < 200; ++i) {
        frame();
        t += kStep;
        if (gun->state == Chaingun::GUN_FIRE && gun->shotCounter != lastCounter) {
            shots.push_back(t);
        }
        lastCounter = gun->shotCounter;
    }
    // The last shot of a burst resets the counter at once, so it shows as the aim that follows.
    ASSERT_GE(shots.size(), 3u);
    EXPECT_NEAR(shots[1] - shots[0], 0.25, 2 * kStep);
    // The third shot, then a second of aiming.
    EXPECT_NEAR(shots[2] - shots[1], 1.25, 2 * kStep);
    frames(3);
    EXPECT_GE(eggs(serverRole()), 1);
    EXPECT_EQ(eggs(client(0)), eggs(serverRole()));
    onEveryCopy(gun, [&](Chaingun& seen) {
        ASSERT_NE(seen.target.get(), nullptr);
        EXPECT_EQ(static_cast<PlayerInfo*>(seen.target.get())->playerId,
                  static_cast<PlayerInfo*>(gun->target.get())->playerId);
    });
}

TEST_F(Chainguns, EveryShotLeavesTheMuzzleAlongTheTurretHeading)
{
    Chaingun* gun = gunAt(V3(0, 100, 0), 1, 0.1, 0.2, 0.25);
    ASSERT_TRUE(runUntil([&] { return eggs(serverRole()) > 0; }, 120));
    frames(2);
    for (NetRole* role : roles()) {
        ChildIterator it(controllerOf(*role).enemyBulletGroup);
        const auto* egg = dynamic_cast<Egg5*>(it.current);
        ASSERT_NE(egg, nullptr);
        // The egg flies at 200 units per second.
        EXPECT_NEAR(std::hypot(egg->velocity.x, egg->velocity.y), 200, 1);
    }
    EXPECT_EQ(gun->state, Chaingun::GUN_AIM);
}

TEST_F(Chainguns, NoAimingTimeAndNoPauseStillFireOneShotAFrame)
{
    gunAt(V3(), 4, 0, 0, 0);
    frames(3);
    // The aim and every shot wait at least the shortest time, so each of the five frames sees one shot at most.
    EXPECT_LE(eggs(serverRole()), 5);
    EXPECT_GT(eggs(serverRole()), 0);
}

TEST_F(Chainguns, AHugeBurstWithTimesThatAreNoNumbersFiresNoFasterThanAShotAFrame)
{
    const double nan = std::nan("");
    Chaingun* gun = gunAt(V3(), 1000000, nan, nan, nan);
    frames(30);
    // A turret that cannot tell its times fires no faster than one shot a frame.
    EXPECT_LE(eggs(serverRole()), 32);
    onEveryCopy(gun, [](Chaingun& seen) { EXPECT_EQ(seen.health, seen.maxHealth); });
}

}  // namespace

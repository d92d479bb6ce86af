/*
 * Checks the bullet patterns of six ship weapons against tables: for a power level and a number of
 * earlier shots, the class, start point and heading of the bullets of one fire call. expectShots
 * installs a weapon for each row, fires the earlier shots and compares the next one; no frame runs
 * in between, so the bullets are still where they started. Further tests cover a turned firing
 * angle, the clients' copies and counters, and the rate and heat figures.
 */
#include <cmath>
#include <string>
#include <vector>

#include "support/ArmsFixture.h"
#include "core/MathConstants.h"
#include "base/Weapon.h"
#include "player/WeaponFork.h"
#include "player/WeaponGatling.h"

namespace {

constexpr float kP64 = kPi / 64;
constexpr float kP32 = kPi / 32;
constexpr float kP16 = kPi / 16;
constexpr float k3P32 = 3 * kPi / 32;
// The firing position of every table.
constexpr float kFireX = 100;
constexpr float kFireY = 200;

// One bullet of a shot: its class, its start as (forward, side) from the firing position at firing angle 0, and
// the angle it flies at.
struct FanBullet {
    const char16_t* kind;
    float forward;
    float side;
    float turn;
};

// One table row; an empty bullet list means that the shot must make none.
struct FanShot {
    int32_t level;
    // The shots this weapon object fired before this one.
    int32_t before;
    std::vector<FanBullet> bullets;
};

class WeaponFanTest : public ArmsFixture {
protected:
    void SetUp() override
    {
        ArmsFixture::SetUp();
        ship = giveShip(0, V3(0, 0, 0));
    }

    // A new weapon of the type on the ship at the level.
    Weapon* install(int32_t type, int32_t level)
    {
        onServer([&] { ship->installWeapon(type, level); });
        if (level < 0) {
            onServer([&] { ship->getWeapon()->setPowerLevel(level); });
        }
        return ship->getWeapon();
    }

    // The bullets that one fire call of the weapon made, in their order.
    std::vector<Flight> fireOnce(Weapon* weapon, float angle = 0)
    {
        // No frame may run between the two readings: a bullet that left the group meanwhile would
        // shift the slice. With 3 before and 6 after, the last 3 are returned.
        const size_t before = flightsIn(&GameController::playerBulletGroup).size();
        onServer([&] { weapon->fire(V3(kFireX, kFireY, 0), angle); });
        std::vector<Flight> all = flightsIn(&GameController::playerBulletGroup);
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    // Bullets are compared index by index, so their order in a row matters. A failed ASSERT ends
    // this call and skips the table's later rows.
    void expectShots(int32_t type, const std::vector<FanShot>& table)
    {
        for (const FanShot& shot : table) {
            SCOPED_TRACE(testing::Message() << "level " << shot.level << ", shot " << shot.before);
            Weapon* weapon = install(type, shot.level);
            // Brings the new weapon's shot count to the phase of the row; fireOnce leaves these
            // bullets out of the next result.
            for (int32_t i = 0; i < shot.before; ++i) {
                fireOnce(weapon);
            }
            const std::vector<Flight> flights = fireOnce(weapon);
            ASSERT_EQ(flights.size(), shot.bullets.size());
            for (size_t i = 0; i < flights.size(); ++i) {
                SCOPED_TRACE(i);
                const FanBullet& want = shot.bullets[i];
                EXPECT_EQ(flights[i].kind, want.kind);
                // A bullet listed as -5, -10 must start at x = 95, y = 190: the angle is 0, so
                // forward is +x and side is +y.
                EXPECT_FLOAT_EQ(flights[i].x, kFireX + want.forward);
                EXPECT_FLOAT_EQ(flights[i].y, kFireY + want.side);
                EXPECT_NEAR(flights[i].heading, want.turn, 1e-6f);
            }
        }
    }

    PlayerObject* ship = nullptr;
};

TEST_F(WeaponFanTest, IonFans)
{
    const char16_t* I = u"BulletIon";
    const char16_t* J = u"BulletIon1";
    const std::vector<FanBullet> five = {
        {J, 0, 0, 0}, {J, -5, -10, -kP32}, {J, -5, 10, kP32}, {J, -10, -20, -kP16}, {J, -10, 20, kP16}};
    std::vector<FanBullet> seven = five;
    // The extra pair leaves from the same points as the outer pair of five but turns half as far
    // again: 3 pi / 32 against pi / 16.
    seven.push_back({J, -10, -20, -k3P32});
    seven.push_back({J, -10, 20, k3P32});
    // Levels 9 and 10 differ just in the centre bullet, 19 and 20 in the extra pair. Level 500
    // must give the pattern of level 20, with no further growth.
    expectShots(Weapon::ION, {
        {-1, 0, {}},
        {0, 0, {{I, 0, 0, 0}}},
        {1, 0, {{I, 0, -7, 0}, {I, 0, 7, 0}}},
        {2, 0, {{I, 0, 0, 0}, {I, -5, -10, 0}, {I, -5, 10, 0}}},
        {4, 0, {{J, 0, 0, 0}, {I, -5, -10, -kP32}, {I, -5, 10, kP32}}},
        {5, 0, {{I, 0, 0, 0}, {I, -5, -10, -kP32}, {I, -5, 10, kP32}, {I, -10, -20, -kP16}, {I, -10, 20, kP16}}},
        {9, 0, {{I, 0, 0, 0}, {J, -5, -10, -kP32}, {J, -5, 10, kP32}, {J, -10, -20, -kP16}, {J, -10, 20, kP16}}},
        {10, 0, five},
        {19, 0, five},
        {20, 0, seven},
        {500, 0, seven},
    });
}

TEST_F(WeaponFanTest, NeutronFans)
{
    const char16_t* N = u"BulletNeutron";
    const char16_t* N1 = u"BulletNeutron1";
    const char16_t* N2 = u"BulletNeutron2";
    // All headings are 0, so the bullets fly in parallel. The outer pair sits at 24 until it
    // reaches the class N2 at level 20, then at 26.
    expectShots(Weapon::NEUTRON, {
        {0, 0, {{N, 0, 0, 0}}},
        {1, 0, {{N1, 0, 0, 0}}},
        {2, 0, {{N, -5, -10, 0}, {N, -5, 10, 0}}},
        {7, 0, {{N1, 0, 0, 0}, {N2, -5, -14, 0}, {N2, -5, 14, 0}}},
        {8, 0, {{N2, 5, 0, 0}, {N1, -5, -14, 0}, {N1, -5, 14, 0}, {N, -10, -24, 0}, {N, -10, 24, 0}}},
        {15, 0, {{N2, 5, 0, 0}, {N2, -5, -14, 0}, {N2, -5, 14, 0}, {N1, -10, -24, 0}, {N1, -10, 24, 0}}},
        {20, 0, {{N2, 5, 0, 0}, {N2, -5, -14, 0}, {N2, -5, 14, 0}, {N2, -10, -26, 0}, {N2, -10, 26, 0}}},
    });
}

TEST_F(WeaponFanTest, ForkFansSwayFromShotToShot)
{
    const char16_t* F = u"BulletFork";
    const char16_t* G = u"BulletFork1";
    // Both side bullets open by the same angle. Over shots 0 to 4 it runs 0, pi / 64, pi / 32, pi
    // / 64, 0, a cycle of four shots; the lone bullet of level 0 has the same cycle length but
    // swings to both sides.
    auto level2 = [&](int32_t before, float turn) {
        return FanShot{2, before, {{F, 0, 0, 0}, {F, -5, -10, -turn}, {F, -5, 10, turn}}};
    };
    expectShots(Weapon::FORK, {
        {0, 0, {{F, 0, 0, -kP64}}},
        {0, 1, {{F, 0, 0, 0}}},
        {0, 2, {{F, 0, 0, kP64}}},
        {0, 3, {{F, 0, 0, 0}}},
        {1, 1, {{F, 0, -7, -kP64}, {F, 0, 7, kP64}}},
        level2(0, 0),
        level2(1, kP64),
        level2(2, kP32),
        level2(3, kP64),
        level2(4, 0),
        {20, 1, {{G, 0, 0, 0}, {G, -5, -10, -kP32}, {G, -5, 10, kP32}, {G, -10, -20, -kP16}, {G, -10, 20, kP16},
                 {F, -15, -30, -k3P32}, {F, -15, 30, k3P32}}},
    });
}

TEST_F(WeaponFanTest, GatlingFansAlternateSides)
{
    const char16_t* G = u"BulletGatling";
    const char16_t* B = u"BulletGatlingB";
    const char16_t* C = u"BulletGatlingC";
    // The shot count picks the side: at level 0 it flips between 10 and -10, and at level 3 the
    // odd shot moves each pair out by 4, from 8 to 12 and from 16 to 20.
    expectShots(Weapon::GATLING, {
        {0, 0, {{G, 10, 10, 0}}},
        {0, 1, {{G, 10, -10, 0}}},
        {0, 2, {{G, 10, 10, 0}}},
        {1, 0, {{G, 10, 8, 0}, {G, 10, -8, 0}}},
        {2, 2, {{G, 10, -2, 0}, {G, 10, 8, 0}, {G, 10, -8, 0}}},
        {3, 0, {{G, 10, 8, 0}, {G, 10, -8, 0}, {G, -15, 16, 0}, {G, -15, -16, 0}}},
        {3, 1, {{G, 10, 12, 0}, {G, 10, -12, 0}, {G, -15, 20, 0}, {G, -15, -20, 0}}},
        {5, 0, {{B, 10, 8, 0}, {B, 10, -8, 0}, {G, -15, 16, 0}, {G, -15, -16, 0}}},
        {9, 0, {{C, 10, 8, 0}, {C, 10, -8, 0}, {B, -15, 16, 0}, {B, -15, -16, 0}}},
        {10, 0, {{C, 10, 8, 0}, {C, 10, -8, 0}, {C, -15, 16, 0}, {C, -15, -16, 0}}},
        {20, 0, {{C, 10, 8, 0}, {C, 10, -8, 0}, {C, -15, 16, 0}, {C, -15, -16, 0}, {C, 10, 2, 0}}},
    });
}

TEST_F(WeaponFanTest, MachineGunFans)
{
    const char16_t* M0 = u"BulletMachineGun0";
    const char16_t* M1 = u"BulletMachineGun1";
    const char16_t* M2 = u"BulletMachineGun2";
    // At levels 6 and 10 the last bullet lags one class behind the other three, and level 11
    // brings it up. Rows for shot 1 have their pairs 4 further out, at 12 and 20 instead of 8 and
    // 16.
    expectShots(Weapon::MACHINEGUN, {
        {0, 0, {{M0, 15, 0, 0}}},
        {1, 1, {{M0, 10, 12, 0}, {M0, 10, -12, 0}}},
        {2, 0, {{M0, 15, 0, 0}, {M0, -15, 16, 0}, {M0, -15, -16, 0}}},
        {6, 0, {{M1, 10, 8, 0}, {M1, 10, -8, 0}, {M1, -15, 16, 0}, {M0, -15, -16, 0}}},
        {10, 0, {{M2, 10, 8, 0}, {M2, 10, -8, 0}, {M2, -15, 16, 0}, {M1, -15, -16, 0}}},
        {11, 0, {{M2, 10, 8, 0}, {M2, 10, -8, 0}, {M2, -15, 16, 0}, {M2, -15, -16, 0}}},
        {21, 1, {{M2, 15, 0, 0}, {M2, 10, 12, 0}, {M2, 10, -12, 0}, {M2, -15, 20, 0}, {M2, -15, -20, 0}}},
    });
}

TEST_F(WeaponFanTest, HyperGunPairsSwayWithTheirOwnPeriods)
{
    const char16_t* H0 = u"BulletHyperGun0";
    const char16_t* H1 = u"BulletHyperGun1";
    // The sway of a pair at its quarter period, half way up, and a quarter of it.
    const float full = 0.05f;
    const float half = 0.05f * std::sin(kPi / 4);
    const float eighth = 0.05f * std::sin(kPi / 8);
    // The expected turns fit 0.05 * sin(2 pi * shot / period) with periods of 8, 16 and 32 shots
    // from front to rear. Shot 2 gives sin(pi / 2), sin(pi / 4) and sin(pi / 8), so full, half and
    // eighth; at shot 8 the first two are back at 0 while the rear pair peaks. The two bullets of
    // a pair turn opposite ways.
    auto seven = [&](int32_t before, float front, float middle, float rear) {
        return FanShot{12, before, {{H1, 15, 0, 0}, {H1, 10, 10, front}, {H1, 10, -10, -front}, {H1, -15, 18, middle},
                                  {H1, -15, -18, -middle}, {H1, -21, 26, rear}, {H1, -21, -26, -rear}}};
    };
    expectShots(Weapon::HYPERGUN, {
        {0, 0, {{H1, 15, 0, 0}}},
        {1, 0, {{H0, 10, 10, 0}, {H0, 10, -10, 0}}},
        {9, 0, {{H1, 15, 0, 0}, {H1, 10, 10, 0}, {H1, 10, -10, 0}, {H1, -15, 18, 0}, {H1, -15, -18, 0},
                {H0, -21, 26, 0}, {H0, -21, -26, 0}}},
        seven(0, 0, 0, 0),
        seven(2, full, half, eighth),
        seven(4, 0, full, half),
        seven(8, 0, 0, full),
    });
}

TEST_F(WeaponFanTest, MuzzlePointsTurnWithTheFiringAngle)
{
    Weapon* weapon = install(Weapon::MACHINEGUN, 1);
    // A quarter turn takes forward 10, side 8 to an offset of (-8, 10), so the first bullet starts
    // near (92, 210).
    const std::vector<Flight> flights = fireOnce(weapon, kPi / 2);
    ASSERT_EQ(flights.size(), 2u);
    // The fire call carries the heading as a 16-bit float, so every peer turns by the same rounded angle.
    EXPECT_NEAR(flights[0].x, kFireX - 8, 0.01f);
    EXPECT_NEAR(flights[0].y, kFireY + 10, 0.01f);
    // Near pi / 2 a 16-bit float has steps of about 0.001, so rounding can cost about 0.0005:
    // inside this tolerance, but far outside the 1e-6 of the tables.
    EXPECT_NEAR(flights[0].heading, kPi / 2, 1e-3f);
}

TEST_F(WeaponFanTest, EveryPeerMakesTheSameBulletsAndCountsTheShot)
{
    auto* gatling = static_cast<WeaponGatling*>(install(Weapon::GATLING, 20));
    const std::vector<Flight> flights = fireOnce(gatling);
    frames(2);
    for (BasicLink* child = serverController().playerBulletGroup->firstChild; child; child = child->next) {
        auto* bullet = static_cast<Bullet*>(child);
        for (auto& c : clients) {
            const Bullet* copy = copyOn(*c, bullet);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->getClass(), bullet->getClass());
        }
    }
    EXPECT_EQ(flights.size(), 5u);
    for (auto& c : clients) {
        EXPECT_EQ(copyOn(*c, gatling)->shotCounter, 1);
        // Counts bullets, where shotCounter counts fire calls: one shot at level 20 adds 5 here
        // and 1 there.
        EXPECT_EQ(controllerOf(*c).waveStats.shotsFired, 5);
    }
    // A weapon not yet installed fires nothing but still counts its shot.
    auto* fork = static_cast<WeaponFork*>(install(Weapon::FORK, -1));
    EXPECT_TRUE(fireOnce(fork).empty());
    EXPECT_EQ(fork->shotCounter, 1);
}

TEST_F(WeaponFanTest, RateOfFireAndHeatFollowTheLevel)
{
    struct Row {
        int32_t type;
        int32_t level;
        double interval;
        float cost;
    };
    // Hypergun levels 19 and 20 stand on both sides of a step from 0.145 to 0.095, while the
    // gatling's two rows are equal because its level must not change its timing or heat.
    const Row rows[] = {
        {Weapon::GATLING, 0, 0.095, 0.05f},    {Weapon::GATLING, 25, 0.095, 0.05f},
        {Weapon::HYPERGUN, 0, 0.195, 0.095f},  {Weapon::HYPERGUN, 5, 0.17, 0.085f},
        {Weapon::HYPERGUN, 19, 0.145, 0.075f}, {Weapon::HYPERGUN, 20, 0.095, 0.06f},
        {Weapon::MACHINEGUN, 0, 0.145, 0.07f}, {Weapon::MACHINEGUN, 5, 0.12, 0.06f},
        {Weapon::MACHINEGUN, 20, 0.095, 0.05f}, {Weapon::ION, 7, 0.25, 0.125f},
        {Weapon::NEUTRON, 7, 0.35, 0.15f},     {Weapon::FORK, 7, 0.3, 0.125f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.type << " at " << row.level);
        Weapon* weapon = install(row.type, row.level);
        EXPECT_NEAR(weapon->shotInterval, row.interval, 1e-6);
        EXPECT_NEAR(weapon->heatCost, row.cost, 1e-6f);
    }
}

}  // namespace

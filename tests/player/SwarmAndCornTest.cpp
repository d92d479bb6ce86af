/*
 * Tests two ship weapons, corn and swarm, in a hosted game: how many bullets a shot makes at a
 * level, where they start, how fast the weapon may fire and whether the peers agree. Each test
 * installs the weapon on the server; fireOnce fires it there and picks the new bullets out of the
 * server's group. Frames must then pass before the clients' copies are compared with the server's.
 */
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "base/Weapon.h"
#include "core/MathConstants.h"
#include "player/BulletSwarm.h"
#include "support/ArmsFixture.h"
#include "support/TestResources.h"

namespace {

class SwarmAndCornTest : public ArmsFixture {
protected:
    void SetUp() override
    {
        ArmsFixture::SetUp();
        declareAllArchiveResources();
        ship = giveShip(0, V3(0, -200, 0));
    }

    Weapon* install(int32_t type, int32_t level)
    {
        onServer([&] { ship->installWeapon(type, level); });
        return ship->getWeapon();
    }

    // The server's bullets of one fire call from the point at the angle.
    std::vector<BasicLink*> fireOnce(Weapon* weapon, const V3& at, float angle)
    {
        // Bullets of earlier shots may still be in the group, and new ones join at its end: with 4
        // there before the call and 8 after, the children at index 4 to 7 are returned.
        const int32_t before = serverController().playerBulletGroup->countChildren();
        onServer([&] { weapon->fire(at, angle); });
        std::vector<BasicLink*> made;
        int32_t i = 0;
        for (BasicLink* child = serverController().playerBulletGroup->firstChild; child; child = child->next) {
            if (i++ >= before) {
                made.push_back(child);
            }
        }
        return made;
    }

    PlayerObject* ship = nullptr;
};

TEST_F(SwarmAndCornTest, CornBurstsGrowWithTheLevelAndScatterMostKernelsNearTheCentre)
{
    // Level and burst size: levels 6 and 19 both give 6, so the last step must come at 20 and not
    // before.
    const std::pair<int32_t, size_t> kernels[] = {{0, 4}, {3, 5}, {6, 6}, {19, 6}, {20, 7}};
    for (const auto& [level, count] : kernels) {
        SCOPED_TRACE(level);
        const std::vector<BasicLink*> burst = fireOnce(install(Weapon::CORN, level), V3(100, 200, 0), 0);
        ASSERT_EQ(burst.size(), count);
        for (BasicLink* child : burst) {
            auto* kernel = static_cast<Bullet*>(child);
            EXPECT_EQ(kernel->getClass()->getName(), u"BulletCornSmall");
            EXPECT_FLOAT_EQ(kernel->position.y, 200);
            EXPECT_GE(kernel->position.x, 85);
            EXPECT_LT(kernel->position.x, 115);
            // The remainder folds the heading into -pi to pi, so 6.2 counts as about -0.08 and
            // passes the limit of about 0.39.
            EXPECT_LE(std::fabs(std::remainder(kernel->heading, kTwoPi)), kPi / 8 + 1e-5f);
        }
        frames(2);
        EXPECT_EQ(controllerOf(client(1)).playerBulletGroup->countChildren(),
                  serverController().playerBulletGroup->countChildren());
        onServer([&] { serverController().playerBulletGroup->local_deleteChildren(); });
    }
}

TEST_F(SwarmAndCornTest, RateOfFireAndHeatFollowTheLevel)
{
    struct Row {
        int32_t type;
        int32_t level;
        double interval;
        double gap;
        float cost;
    };
    // Corn's press gap is three quarters of its interval (0.65 gives 0.4875), while the swarm's
    // stays 0.15. The swarm loses 0.0201 s a level: 0.25 - 10 * 0.0201 = 0.049. Corn loses 0.07 a
    // level up to 5; on that line level 25 would be negative, so its row checks a floor.
    const Row rows[] = {
        {Weapon::CORN, 0, 1.0, 0.75, 0.4f},       {Weapon::CORN, 5, 0.65, 0.4875, 0.2625f},
        {Weapon::CORN, 25, 0.3, 0.225, 0.125f},   {Weapon::SWARM, 0, 0.25, 0.15, 0.1f},
        {Weapon::SWARM, 5, 0.1495, 0.15, 0.065f}, {Weapon::SWARM, 10, 0.049, 0.15, 0.03f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.type << " at " << row.level);
        Weapon* weapon = install(row.type, row.level);
        EXPECT_NEAR(weapon->shotInterval, row.interval, 1e-6);
        EXPECT_NEAR(weapon->pressGap, row.gap, 1e-6);
        EXPECT_NEAR(weapon->heatCost, row.cost, 1e-6f);
    }
    // A late peer receives the swarm's timing with the weapon.
    frames(2);
    // The table's last row, the swarm at level 10, is still installed here, hence 0.049.
    EXPECT_NEAR(copyOn(client(1), ship->getWeapon())->shotInterval, 0.049, 1e-6);
}

TEST_F(SwarmAndCornTest, SwarmMissilesLeaveInARowAcrossTheTailStrongerFromLevelTwenty)
{
    for (const int32_t level : {19, 20}) {
        SCOPED_TRACE(level);
        const std::vector<BasicLink*> row = fireOnce(install(Weapon::SWARM, level), V3(100, 200, 0), 0);
        ASSERT_EQ(row.size(), 4u);
        // Four starts spread evenly over 40 units, 40 / 3 apart. At angle 0 forward is +x, so the
        // row lies along y, 20 behind the firing point.
        const float sides[] = {-20, -20.0f / 3, 20.0f / 3, 20};
        for (size_t i = 0; i < row.size(); ++i) {
            auto* missile = static_cast<BulletSwarm*>(row[i]);
            EXPECT_EQ(missile->getClass()->getName(), level < 20 ? u"BulletSwarm0" : u"BulletSwarm1");
            EXPECT_FLOAT_EQ(missile->start.x, 80);
            EXPECT_NEAR(missile->start.y, 200 + sides[i], 1e-4f);
            EXPECT_EQ(missile->path.segmentCount(), 3);
        }
        onServer([&] { serverController().playerBulletGroup->local_deleteChildren(); });
    }
}

// The wiggles come from the shared random source (seeded alike on every run): every peer lays the same paths, and
// each missile hits the wall of enemies across them once, the same on every peer.
TEST_F(SwarmAndCornTest, SwarmMissilesSeekAlongTheirPathsAndHitAlikeOnEveryPeer)
{
    std::vector<TestCraft*> wall;
    // Multiples of 40 are exact in a float, so the loop does reach 200 and sets eleven craft.
    for (float x = -200; x <= 200; x += 40) {
        wall.push_back(craftAt(x, 200, 25, true));
    }
    frames(2);
    const std::vector<BasicLink*> swarm = fireOnce(install(Weapon::SWARM, 3), V3(0, -200, 0), kPi / 2);
    ASSERT_EQ(swarm.size(), 4u);
    // Missiles may be gone before the loop below ends, so they are looked up by id each frame
    // instead of through pointers that could dangle.
    std::vector<int32_t> uids;
    for (BasicLink* child : swarm) {
        uids.push_back(static_cast<BulletSwarm*>(child)->objectUID);
    }
    // Each peer's impact distance of each missile, as the peer first sees it hit.
    const std::vector<NetRole*> roles = {&serverRole(), &client(0), &client(1)};
    std::map<std::pair<NetRole*, int32_t>, float> impacts;
    for (int i = 0; i < static_cast<int>(0.8 / kStep); ++i) {
        frame();
        renderFrame();
        for (NetRole* role : roles) {
            for (int32_t uid : uids) {
                auto* missile = dynamic_cast<BulletSwarm*>(role->lookupObject(uid));
                if (missile && missile->hit && !impacts.contains({role, uid})) {
                    impacts[{role, uid}] = missile->impactDistance;
                    EXPECT_NEAR(missile->path.evaluate(missile->impactDistance, nullptr).y, 200, 30);
                }
            }
        }
    }
    // Three peers times four missiles make 12 entries. This must hold before the lookups below,
    // since the map's [] would quietly add a missing impact as 0.
    ASSERT_EQ(impacts.size(), roles.size() * uids.size());
    for (int32_t uid : uids) {
        for (NetRole* role : roles) {
            EXPECT_NEAR(impacts[std::make_pair(role, uid)], impacts[std::make_pair(roles[0], uid)], 0.5f);
        }
        // The trail drained into the impact and the missile went.
        EXPECT_TRUE(goneEverywhere(uid));
    }
    for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client(0))}) {
        int32_t damage = 0;
        for (TestCraft* craft : wall) {
            damage += copyOn(*role, craft)->damageTaken;
        }
        // Summed over the wall because which craft a missile meets depends on its wiggle: four
        // hits of 100 each.
        EXPECT_EQ(damage, 4 * 100);
    }
}

}  // namespace

#include "appdata/Global.h"
#include "base/CollisionCircle.h"
#include "base/DamageKind.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "enemies/BulletBolt3.h"
#include "player/BulletFork.h"
#include "player/BulletIon.h"
#include "support/ArmsFixture.h"

namespace {

constexpr int kBulletFrames = 90;

class BulletTest : public ArmsFixture {
protected:
    // A fork bullet of player 0 from the origin, straight up.
    BulletFork* forkUp(float x = 0)
    {
        PlayerInfo* owner = playerOf(0);
        return fire<BulletFork>(true, [&](BulletFork* b) { b->launch(owner, V3(x, 0, 0), kHalfPi); });
    }

    // Runs until the bullet is gone from every peer; the test fails if it stays.
    void untilGone(const Bullet* bullet)
    {
        const int32_t uid = bullet->objectUID;
        ASSERT_TRUE(runUntil([&] { return goneEverywhere(uid); }, kBulletFrames));
    }

    // A fork bullet of player 0 flies into a craft in its path and is gone from every peer; the craft.
    TestCraft* forkIntoCraft()
    {
        TestCraft* craft = craftAt(0, 100, 10, true);
        untilGone(forkUp());
        frames(2);
        return craft;
    }

    // Each peer's roles: the server, then the clients.
    std::vector<NetRole*> peers()
    {
        std::vector<NetRole*> all{&serverRole()};
        for (auto& c : clients) {
            all.push_back(c.get());
        }
        return all;
    }
};

TEST_F(BulletTest, OwnedBulletCountsItsShotAndItsHitOnEveryPeer)
{
    TestCraft* craft = forkIntoCraft();
    for (NetRole* peer : peers()) {
        SCOPED_TRACE(peer->isServer() ? "server" : "client");
        const Stats& stats = controllerOf(*peer).waveStats;
        EXPECT_EQ(stats.shotsFired, 1);
        EXPECT_EQ(stats.shotsImpacted, 1);
        EXPECT_EQ(copyOn(*peer, craft)->damageTaken, 300);
        EXPECT_EQ(playerOf(0, peer)->damageDealt, 300);
    }
}

// The debug damage factor a player was given reaches every peer and multiplies each hit of the player's bullets.
TEST_F(BulletTest, APlayersDamageFactorMultipliesItsHitsOnEveryPeer)
{
    onServer([&] { playerOf(0)->setDamageFactor(5); });
    TestCraft* craft = forkIntoCraft();
    for (NetRole* peer : peers()) {
        SCOPED_TRACE(peer->isServer() ? "server" : "client");
        EXPECT_EQ(playerOf(0, peer)->damageFactor, 5);
        EXPECT_EQ(copyOn(*peer, craft)->damageTaken, 1500);
        EXPECT_EQ(playerOf(0, peer)->damageDealt, 1500);
    }
}

TEST_F(BulletTest, EnemyBoltHitsTheShipSideWithoutCountingShots)
{
    TestCraft* ship = craftAt(0, -100, 10, false);
    TestCraft* enemy = craftAt(0, -50, 10, true);
    const BulletBolt3* bolt = fire<BulletBolt3>(
        false, [](BulletBolt3* b) { b->launch(V3(0, 0, 0), -kHalfPi, 256, 1.0f, 0xFF00FF00); });
    untilGone(bolt);
    frames(2);
    for (NetRole* peer : peers()) {
        EXPECT_EQ(copyOn(*peer, ship)->damageTaken, 1);
        EXPECT_EQ(copyOn(*peer, enemy)->damageTaken, 0);
        EXPECT_EQ(controllerOf(*peer).waveStats.shotsFired, 0);
        EXPECT_EQ(controllerOf(*peer).waveStats.shotsImpacted, 0);
    }
}

TEST_F(BulletTest, DamageOfItsKindAgreesOnEveryPeerAndImmuneTargetsStillStopTheBullet)
{
    struct Row {
        const char* name;
        int32_t GameObject::*mask;
    };
    const Row rows[] = {{"plain", nullptr},
                        {"immune", &GameObject::immuneMask},
                        {"resistant", &GameObject::resistantMask},
                        {"weak", &GameObject::weakMask}};
    std::vector<int32_t> lost;
    float x = -150;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestEnemy* enemy = enemyAt(x, 100, 1000);
        frames(2);
        if (row.mask) {
            for (NetRole* peer : peers()) {
                copyOn(*peer, enemy)->*row.mask = DamageKind::HEAT;
            }
        }
        PlayerInfo* owner = playerOf(0);
        const BulletIon* bullet =
            fire<BulletIon>(true, [&](BulletIon* b) { b->launch(owner, V3(x, 0, 0), kHalfPi); });
        untilGone(bullet);
        frames(2);
        const int32_t health = enemy->health;
        for (auto& c : clients) {
            EXPECT_EQ(copyOn(*c, enemy)->health, health);
        }
        lost.push_back(1000 - health);
        x += 100;
    }
    EXPECT_GT(lost[0], 0);
    EXPECT_EQ(lost[1], 0);
    EXPECT_NEAR(lost[2], lost[0] * 0.85, 1.0);
    EXPECT_NEAR(lost[3], lost[0] * 1.25, 1.0);
    EXPECT_EQ(serverController().waveStats.shotsImpacted, 4);
}

TEST_F(BulletTest, OnlyTheFirstCircleOfTheListIsHit)
{
    TestCraft* first = craftAt(0, 100, 10, true);
    TestCraft* second = craftAt(0, 100, 10, true);
    untilGone(forkUp());
    EXPECT_EQ(first->damageTaken, 300);
    EXPECT_EQ(second->damageTaken, 0);
}

TEST_F(BulletTest, IntangibleHostsAreFlownThrough)
{
    TestCraft* ghost = craftAt(0, 60, 10, true);
    TestCraft* solid = craftAt(0, 120, 10, true);
    onServer([&] { ghost->setIntangible(true); });
    untilGone(forkUp());
    EXPECT_EQ(ghost->damageTaken, 0);
    EXPECT_EQ(solid->damageTaken, 300);
}

TEST_F(BulletTest, BulletLeavingTheViewIsRemovedOnTheServer)
{
    // The target lies far beyond the top of the view: the bullet goes before it gets there.
    TestCraft* beyond = craftAt(0, 900, 10, true);
    const BulletFork* bullet = forkUp();
    const int32_t uid = bullet->objectUID;
    ASSERT_TRUE(runUntil([&] { return !serverRole().lookupObject(uid); }, kBulletFrames));
    frames(2);
    EXPECT_TRUE(goneEverywhere(uid));
    EXPECT_EQ(beyond->damageTaken, 0);
}

// A hit at the bullet lands where each peer's own copy stands, exactly; a hit at a point the server sends lands at
// that point as it travels (x and y rounded to 16 bits, z dropped).
TEST_F(BulletTest, HitPointIsEachPeersOwnCopyOrTheServersSentPoint)
{
    TestCraft* craft = craftAt(0, 100, 10, true);
    const auto circle = [&] { return static_cast<CollisionCircle*>(craft->collisionCircles.firstChild); };
    const std::vector<NetRole*> all = peers();
    const auto placeOnEveryPeer = [&](Bullet* bullet) {
        for (size_t i = 0; i < all.size(); ++i) {
            as(*all[i], [&] { copyOn(*all[i], bullet)->position = V3(100.3f + float(i), 37.1f, 2.5f); });
        }
    };

    Bullet* atBullet = fire<Bullet>(true, [](Bullet*) {});
    frames(2);
    placeOnEveryPeer(atBullet);
    onServer([&] { atBullet->onCollide(circle()); });
    frames(2);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copyOn(*all[i], craft)->lastHitAt, V3(100.3f + float(i), 37.1f, 2.5f));
    }

    Bullet* sentBullet = fire<Bullet>(true, [](Bullet*) {});
    frames(2);
    placeOnEveryPeer(sentBullet);
    onServer([&] { sentBullet->onCollideAt(circle(), V3(-60.3f, 25.1f, 2.5f)); });
    frames(2);
    const V3 sent(Packet::roundFloat16(-60.3f), Packet::roundFloat16(25.1f), 0);
    for (NetRole* peer : all) {
        EXPECT_EQ(copyOn(*peer, craft)->lastHitAt, sent);
    }
}

TEST_F(BulletTest, IonBulletSpeedsUpFromItsLaunchSpeed)
{
    PlayerInfo* owner = playerOf(0);
    const BulletIon* bullet = fire<BulletIon>(true, [&](BulletIon* b) { b->launch(owner, V3(-300, 0, 0), 0); });
    frames(60);
    // 128 units a second plus 384 a second squared: about 320 units in the first second.
    EXPECT_NEAR(bullet->position.x, -300 + 320, 4.0f);
    EXPECT_NEAR(copyOn(client(1), bullet)->position.x, bullet->position.x, 5.0f);
}

}  // namespace

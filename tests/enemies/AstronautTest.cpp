/*
 * Spawns astronauts on a server with clients attached and checks their values, damage looks,
 * knockback, shots and drops. Actions are done on the server; the tests then run a few frames so
 * that the result can reach the clients, and compare the copies there. Bolts and foods are counted
 * by class in the controller's groups, mostly against a count taken beforehand.
 */
#include <cmath>
#include <string>

#include "base/EffectSupport.h"
#include "core/ChildIterator.h"
#include "enemies/Astronaut.h"
#include "enemies/BulletBolt3.h"
#include "objects/CollectibleFood.h"
#include "support/EnemyPlay.h"

namespace {

class Astronauts : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        declareAllArchiveResources();
    }

    Astronaut* astronautAt(const V3& at)
    {
        return spawnAt<Astronaut>(at, [](Astronaut* astronaut) { astronaut->construct(); });
    }

    static int32_t boltsIn(NetRole& role)
    {
        int32_t count = 0;
        // Counts by dynamic type, as the group can hold other bullets too; derived classes would
        // count as well.
        for (ChildIterator it(controllerOf(role).enemyBulletGroup); !it.bDone; it.next()) {
            count += dynamic_cast<BulletBolt3*>(it.current) != nullptr ? 1 : 0;
        }
        return count;
    }

    static int32_t foodsIn(NetRole& role)
    {
        int32_t count = 0;
        for (ChildIterator it(controllerOf(role).collectibleGroup); !it.bDone; it.next()) {
            count += dynamic_cast<CollectibleFood*>(it.current) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Astronauts, HealthGrowsByTwoHundredFiftyPerPlanetAndEveryAstronautLeavesFiveFoods)
{
    for (int32_t wave : {0, 110}) {
        SCOPED_TRACE(wave);
        setWave(wave);
        Astronaut* astronaut = astronautAt(V3());
        // Ten waves make a planet: wave 0 gives 250 x 8 = 2000 and wave 110 gives 250 x 19 = 4750.
        const int32_t expected = 250 * (wave / 10 + 8);
        onEveryCopy(astronaut, [&](Astronaut& seen) {
            EXPECT_EQ(seen.maxHealth, expected);
            EXPECT_EQ(seen.health, expected);
            EXPECT_EQ(seen.points, 20000);
            EXPECT_EQ(seen.damageCap, 1000);
            EXPECT_TRUE(seen.keyEligible);
            EXPECT_FLOAT_EQ(seen.dropChance[16], 1.0f);
            EXPECT_EQ(seen.dropCount[16], 5);
            EXPECT_FLOAT_EQ(seen.dropChance[Enemy::CARRIED_POWERUP], 0.1f);
            // The phase has no fixed value to expect, so the copies are held against the server's
            // astronaut.
            EXPECT_FLOAT_EQ(seen.phase, astronaut->phase);
        });
    }
}

// Like every enemy, an astronaut whose centre lies off screen when it dies leaves nothing behind.
TEST_F(Astronauts, OnlyAnAstronautKilledOnScreenLeavesItsFoods)
{
    struct Case {
        const char* where;
        V3 at;
        bool dropsFood;
    };
    const Case cases[] = {{"in the middle", V3(0, 0, 0), true},
                          {"beyond the right edge", V3(3000, 0, 0), false},
                          {"below the bottom edge", V3(0, -3000, 0), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Astronaut* astronaut = astronautAt(c.at);
        // Foods from an earlier case may still be lying about, so only the difference counts.
        const int32_t before = foodsIn(serverRole());
        hit(*astronaut, forTwoPlayers(astronaut->health));
        ASSERT_TRUE(astronaut->bPendingDelete);
        frames(3);
        // The plain food is certain: five of it at least when the astronaut drops anything.
        if (c.dropsFood) {
            EXPECT_GE(foodsIn(serverRole()) - before, 5);
            EXPECT_EQ(foodsIn(client()), foodsIn(serverRole()));
        } else {
            EXPECT_EQ(foodsIn(serverRole()), before);
        }
    }
}

TEST_F(Astronauts, PiecesBreakAwayStageByStageWhileTheArmsStay)
{
    struct Look {
        const char16_t* body;
        const char16_t* limb0;
        const char16_t* limb1;
    };
    // One row per damage stage: the body changes first, then limb 0, then limb 1, and at last the
    // body again.
    const Look looks[] = {{u"astronaut5:0", u"astronaut5:3", u"astronaut5:4"},
                          {u"astronaut5:1", u"astronaut5:3", u"astronaut5:4"},
                          {u"astronaut5:1", u"astronaut5:5", u"astronaut5:4"},
                          {u"astronaut5:1", u"astronaut5:5", u"astronaut5:6"},
                          {u"astronaut5:2", u"astronaut5:5", u"astronaut5:6"}};
    Astronaut* astronaut = astronautAt(V3());
    const Skin* arm = astronaut->armSprites[1].pSkin;
    // Health is a multiple of 250, so a fifth of it is exact and five hits use it up without a
    // rest.
    const int32_t step = astronaut->maxHealth / 5;
    for (int32_t stage = 0; stage < 5; ++stage) {
        SCOPED_TRACE(stage);
        // The look is checked before the hit, so stage 0 is seen undamaged. The fifth hit falls
        // after the last check and takes the remaining health, so the astronaut must not be used
        // after the loop.
        onEveryCopy(astronaut, [&](Astronaut& seen) {
            EXPECT_EQ(seen.damageStage, stage);
            EXPECT_EQ(seen.bodySprite.pSkin, findFrame(looks[stage].body));
            EXPECT_EQ(seen.limbSprites[0].pSkin, findFrame(looks[stage].limb0));
            EXPECT_EQ(seen.limbSprites[1].pSkin, findFrame(looks[stage].limb1));
        });
        EXPECT_EQ(astronaut->armSprites[1].pSkin, arm);
        hit(*astronaut, forTwoPlayers(step));
        frames(2);
    }
}

TEST_F(Astronauts, AHitPushesSixUnitsAwayButTheKillingHitDoesNot)
{
    Astronaut* astronaut = astronautAt(V3());
    const auto length = [](const V3& v) { return std::sqrt(v.x * v.x + v.y * v.y); };
    // Hit from 10 units to the left, so the push must point right.
    hitAt(*astronaut, astronaut->position + V3(-10, 0, 0), forTwoPlayers(10));
    frame();
    const V3 push = astronaut->knockback.start;
    EXPECT_NEAR(length(push), 6, 1e-3f);
    EXPECT_GT(push.x, 5);
    // Thirty frames let the push die away, so it cannot be mistaken for one from the next hit.
    frames(30);
    EXPECT_NEAR(length(astronaut->knockback.value), 0, 1e-3f);
    // The killing hit, read on the server before the astronaut goes.
    hitAt(*astronaut, astronaut->position + V3(10, 0, 0), forTwoPlayers(astronaut->health));
    ASSERT_TRUE(astronaut->bPendingDelete);
    // This hit came from the right. A new push would have turned x negative, so finding the old
    // value shows that none was started.
    EXPECT_NEAR(astronaut->knockback.start.x, push.x, 1e-3f);
}

TEST_F(Astronauts, EachShotOfABurstIsAGreenBoltOnEveryPeer)
{
    Astronaut* astronaut = astronautAt(V3(0, 100, 0));
    const int32_t before = boltsIn(serverRole());
    // Calls the attack directly for a single shot, without waiting for the astronaut's own timing.
    onServer([&] { astronaut->attack(astronaut->position, 0); });
    frames(2);
    EXPECT_EQ(boltsIn(serverRole()), before + 1);
    EXPECT_EQ(boltsIn(client()), boltsIn(serverRole()));
}

}  // namespace

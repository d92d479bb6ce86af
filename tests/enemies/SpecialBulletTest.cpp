#include <cmath>

#include "core/MathConstants.h"
#include "enemies/BulletEnergyBall.h"
#include "enemies/BulletGrenade.h"
#include "enemies/BulletPollen.h"
#include "enemies/BulletRamboKnife.h"
#include "enemies/BulletTorpedo.h"
#include "media/Skin.h"
#include "support/ArmsFixture.h"
#include "support/TestResources.h"

namespace {

class SpecialBullets : public ArmsFixture {
protected:
    void SetUp() override
    {
        ArmsFixture::SetUp();
        declareAllArchiveResources();
    }
};

TEST_F(SpecialBullets, AKnifeHitsAlongItsBladeAndNoFurther)
{
    struct Row {
        float beyondTip;
        bool hits;
    };
    // A circle of radius 5 touches the blade's segment up to 5 units beyond its tip.
    for (const Row& row : {Row{4, true}, Row{6, false}}) {
        SCOPED_TRACE(row.beyondTip);
        auto* knife = fire<BulletRamboKnife>(false, [](BulletRamboKnife* k) { k->launch(V3(0, 0, 0), 0, 0); });
        const float blade = knife->pSkin->width;
        const int32_t knifeId = knife->objectUID;
        TestCraft* ship = craftAt(blade / 2 + row.beyondTip, 0, 5, false);
        frames(3);
        EXPECT_EQ(ship->damageTaken > 0, row.hits);
        onServer([&] {
            ship->destroy();
            // The knife may have gone by itself by now.
            if (VyrBase* left = serverRole().lookupObject(knifeId)) {
                left->bPendingDelete = true;
            }
        });
        frames(2);
    }
}

TEST_F(SpecialBullets, ATorpedoHitsTheFirstShipAheadAndGoesWithItsHit)
{
    TestCraft* ship = craftAt(60, 0, 10, false);
    const int32_t torpedo =
        fire<BulletTorpedo>(false, [](BulletTorpedo* t) { t->launch(V3(0, 0, 0), 0, 100); })->objectUID;
    runUntil([&] { return ship->damageTaken > 0; }, 120);
    frames(2);
    EXPECT_EQ(ship->damageTaken, 1);
    EXPECT_TRUE(goneEverywhere(torpedo));
}

TEST_F(SpecialBullets, AnEnergyBallFliesOnThroughAShipAndHitsItEveryTickTheyOverlap)
{
    TestCraft* ship = craftAt(0, 0, 10, false);
    auto* ball =
        fire<BulletEnergyBall>(false, [](BulletEnergyBall* b) { b->launch(V3(0, 0, 0), 0, 10, 0.35f, 0xFFFFFFFF); });
    frames(6);
    EXPECT_GE(ship->damageTaken, 4);
    EXPECT_NE(serverRole().lookupObject(ball->objectUID), nullptr);
    for (BulletEnergyBall* seen : {ball, copyOn(client(), ball)}) {
        ASSERT_NE(seen, nullptr);
        EXPECT_NEAR(seen->scale.x, 0.35f, 1e-3f);
    }
}

TEST_F(SpecialBullets, PollenCannotHitUntilItHasGrown)
{
    TestCraft* ship = craftAt(0, -30, 60, false);
    fire<BulletPollen>(false, [](BulletPollen* p) { p->launch(V3(0, 0, 0), kPi * 1.5f, 20); });
    frames(50);
    EXPECT_EQ(ship->damageTaken, 0);
    frames(30);
    EXPECT_EQ(ship->damageTaken, 1);
}

TEST_F(SpecialBullets, AGrenadeLeavesUpwardsAndItsExplosionAlwaysRemovesIt)
{
    auto* grenade = fire<BulletGrenade>(false, [](BulletGrenade* g) { g->launch(V3(0, 0, 0)); });
    frame();
    for (BulletGrenade* seen : {grenade, copyOn(client(), grenade)}) {
        ASSERT_NE(seen, nullptr);
        const float speed = std::hypot(seen->velocity.x, seen->velocity.y);
        EXPECT_GT(seen->velocity.y, 0);
        EXPECT_GE(speed, 100 - 10);
        EXPECT_LE(speed, 300 + 10);
        EXPECT_NEAR(seen->velocity.x, grenade->velocity.x, 2.0f);
    }
    const int32_t id = grenade->objectUID;
    onServer([&] { grenade->explode(grenade->position); });
    frames(2);
    EXPECT_TRUE(goneEverywhere(id));
}

TEST_F(SpecialBullets, AGrenadeLeftAloneBouncesOnTheFloorUntilItIsTooSlowAndExplodes)
{
    auto* grenade = fire<BulletGrenade>(false, [](BulletGrenade* g) { g->launch(V3(0, 0, 0)); });
    const int32_t id = grenade->objectUID;
    // A floor bounce turns the fall into a rise: seen on the client, which takes the server's velocity.
    int32_t bounces = 0;
    float lastRise = 1;
    const bool gone = runUntil(
        [&] {
            auto* seen = dynamic_cast<BulletGrenade*>(client().lookupObject(id));
            if (seen) {
                bounces += lastRise < 0 && seen->velocity.y > 0 ? 1 : 0;
                lastRise = seen->velocity.y;
            }
            return serverRole().lookupObject(id) == nullptr;
        },
        60 * 30);
    ASSERT_TRUE(gone);
    frames(2);
    EXPECT_TRUE(goneEverywhere(id));
    EXPECT_GE(bounces, 1);
}

// A grenade that goes off on the floor beside a ship explodes once: its blast hits the ship once, and the ship
// beside it does not set it off a second time in the same tick.
TEST_F(SpecialBullets, AGrenadeThatGoesOffOnTheFloorBesideAShipExplodesOnce)
{
    const float floor = serverController().getHudBandTop();
    // Big enough to reach into the play area above the floor line, where only circles are hit.
    TestCraft* ship = craftAt(0, floor, 30, false);
    frames(2);
    const int32_t id = fire<BulletGrenade>(false, [&](BulletGrenade* g) {
                           g->launch(V3(0, floor + 0.5f, 0));
                           // Falling so slowly that its first floor bounce is too weak: it goes off there.
                           g->velocity = V3(0, -60, 0);
                       })->objectUID;
    frames(3);
    EXPECT_TRUE(goneEverywhere(id));
    EXPECT_EQ(ship->damageTaken, 1);
    EXPECT_EQ(copyOn(client(), ship)->damageTaken, 1);
}

}  // namespace

/*
 * Tests one sphere ship from spawn to destruction: its stats by wave, its damage frames, its
 * volleys and its final burst. Volleys are observed through the bolts in a peer's enemy-bullet
 * group, either after a direct attack call or by watching the count while the ship's own timer
 * runs. Kills are checked through the score, the object lookups and the fragments in the clients'
 * effect groups.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/MathConstants.h"
#include "effects/BurningFragment.h"
#include "effects/ExplosionEmitter.h"
#include "enemies/BulletBolt5.h"
#include "enemies/SphereShip5.h"
#include "media/Texture.h"
#include "support/EnemyPlay.h"

namespace {

class SphereShips : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        static constexpr std::u16string_view kResources[] = {u"sphereship5", u"bulletBolt5", u"particleExhaust",
                                                             u"zap8"};
        declareArchiveResources(kResources);
    }

    SphereShip5* shipAt(const V3& at)
    {
        return spawnAt<SphereShip5>(at, [](SphereShip5* ship) { ship->construct(); });
    }

    // The headings of the bolts in a role's enemy-bullet group, in the order they were made.
    std::vector<float> boltHeadings(NetRole& role)
    {
        std::vector<float> headings;
        for (ChildIterator it(controllerOf(role).enemyBulletGroup); !it.bDone; it.next()) {
            if (auto* bolt = dynamic_cast<BulletBolt5*>(it.current)) {
                headings.push_back(bolt->heading);
            }
        }
        return headings;
    }
};

TEST_F(SphereShips, HealthGrowsWithThePlanetAndTheRestIsFixedOnEveryPeer)
{
    for (int32_t wave : {0, 81, 110}) {
        SCOPED_TRACE(wave);
        setWave(wave);
        SphereShip5* ship = shipAt(V3());
        // Only whole tens of the wave count: wave 0 gives 5000, wave 81 gives 500 * 18 = 9000 and
        // wave 110 gives 10500.
        const int32_t health = 500 * (wave / 10 + 10);
        onEveryCopy(ship, [&](SphereShip5& seen) {
            EXPECT_EQ(seen.maxHealth, health);
            EXPECT_EQ(seen.health, health);
            EXPECT_EQ(seen.points, 11000);
            EXPECT_EQ(seen.classprop_numDamageStages, 3);
            EXPECT_EQ(seen.damageCap, 2000);
            EXPECT_TRUE(seen.keyEligible);
            EXPECT_FLOAT_EQ(seen.dropChance[Enemy::CARRIED_POWERUP], 0.2f);
            EXPECT_FLOAT_EQ(seen.dropChance[Enemy::CARRIED_GIFT], 0.2f);
            EXPECT_FLOAT_EQ(circleOf(seen)->baseRadius, 30.0f);
        });
    }
}

TEST_F(SphereShips, EachThirdOfItsHealthShowsTheNextFrameAndACappedHitTakesAtMost2000)
{
    SphereShip5* ship = shipAt(V3());
    const Texture* sheet = findSheet(u"sphereship5");
    // Rounded down: 5000 / 3 = 1666. The second stage is therefore reached at 3334 health and the
    // third at 1668.
    const int32_t third = ship->maxHealth / 3;
    // Hits that ask for the cap: the first takes 2000 of 5000, crossing into the second stage.
    hit(*ship, forTwoPlayers(100000), 0, true);
    frames(2);
    onEveryCopy(ship, [&](SphereShip5& seen) {
        EXPECT_EQ(seen.health, seen.maxHealth - 2000);
        EXPECT_EQ(seen.damageStage, 1);
        EXPECT_EQ(seen.pSkin, sheet->skins[1]);
    });
    // Takes exactly what is needed to reach the third stage: 3000 are left and the limit is 5000 -
    // 2 * 1666 = 1668, so the hit asks for 1332. That is below the cap.
    hit(*ship, forTwoPlayers(ship->health - (ship->maxHealth - 2 * third)));
    frames(2);
    onEveryCopy(ship, [&](SphereShip5& seen) {
        EXPECT_EQ(seen.damageStage, 2);
        EXPECT_EQ(seen.pSkin, sheet->skins[2]);
    });
    // Damage that does not kill earns nothing.
    EXPECT_EQ(playerOf(0)->score, 0);
}

TEST_F(SphereShips, AVolleyIsThreeBoltsATwoThirdTurnApartAlikeOnEveryPeer)
{
    SphereShip5* ship = shipAt(V3(20, 40, 0));
    onServer([&] { ship->attack(ship->position, 0); });
    frames(2);
    for (NetRole* role : roles()) {
        const std::vector<float> headings = boltHeadings(*role);
        ASSERT_EQ(headings.size(), 3u);
        for (size_t i = 1; i < 3; ++i) {
            // Neighbouring bolts are a third of a circle apart. The remainder removes full turns,
            // so a wrapped heading also matches: with a first heading of 5, a second of 0.811
            // gives about -6.283, which folds to 0.
            const float turn = std::remainder(headings[i] - headings[0] - kTwoPi / 3 * float(i), kTwoPi);
            EXPECT_NEAR(turn, 0, 0.01f);
        }
        // The spacing alone would also hold if a peer had turned the whole volley, so the first
        // bolt is compared with the server's as well.
        EXPECT_NEAR(std::remainder(headings[0] - boltHeadings(serverRole())[0], kTwoPi), 0, 0.01f);
    }
    // The jets, the body and the bolts are drawn.
    renderFrame();
}

TEST_F(SphereShips, VolleysComeThreeToFiveSecondsApart)
{
    shipAt(V3());
    std::vector<double> volleys;
    size_t seen = 0;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        frames(1);
        const size_t now = boltHeadings(serverRole()).size();
        // A rise in the bolt count marks a volley. The count falls again as bolts disappear, which
        // is why seen is updated every frame and not only on a rise.
        if (now > seen) {
            volleys.push_back(double(frame) * kStep);
            EXPECT_EQ(now - seen, 3u);
        }
        seen = now;
    }
    // Even the slowest timing fits four volleys into the 25 seconds: 6.25 + 3 * 5 = 21.25. The
    // limits for the first one are the later 3 and 5 seconds times 1.25, so 3.75 and 6.25.
    ASSERT_GE(volleys.size(), 4u);
    // The first pause is a quarter longer than the later ones.
    EXPECT_GE(volleys[0], 3.75 - 0.1);
    EXPECT_LE(volleys[0], 6.25 + 0.1);
    for (size_t i = 1; i < volleys.size(); ++i) {
        EXPECT_GE(volleys[i] - volleys[i - 1], 3.0 - 0.05);
        EXPECT_LE(volleys[i] - volleys[i - 1], 5.0 + 0.05);
    }
}

TEST_F(SphereShips, AKilledShipScoresAndGoesOnEveryPeer)
{
    SphereShip5* ship = shipAt(V3());
    const auto id = ship->objectUID;
    hit(*ship, 1000000);
    frames(4);
    EXPECT_GT(playerOf(0)->score, 0);
    for (NetRole* role : roles()) {
        EXPECT_EQ(role->lookupObject(id), nullptr);
    }
}

// The wreck bursts into cyan flames fading to a dark blue glow, with no smoke layer: the first colour pair is empty.
TEST_F(SphereShips, AKilledShipBurstsInCyanFlamesWithoutSmoke)
{
    SphereShip5* ship = shipAt(V3());
    hit(*ship, 1000000);
    frames(2);
    // Within each filled pair the colour stays the same and only the top byte, the alpha, drops to
    // zero.
    const BurningFragment::Colours expected{{{0, 0}, {0xFF00FFFF, 0x0000FFFF}, {0x80000080, 0x00000080}}};
    size_t fragments = 0;
    for (auto& peer : clients) {
        for (ChildIterator it(controllerOf(*peer).topEffectGroup); !it.bDone; it.next()) {
            if (auto* burst = dynamic_cast<ExplosionEmitter*>(it.current)) {
                // The fragments are children of the emitter and not of the effects group, so a
                // second walk is needed to reach them.
                for (ChildIterator piece(burst); !piece.bDone; piece.next()) {
                    if (auto* fragment = dynamic_cast<BurningFragment*>(piece.current)) {
                        EXPECT_EQ(fragment->colours, expected);
                        ++fragments;
                    }
                }
            }
        }
    }
    // Without this the test would pass when no burst was found, because the colour check inside
    // the loops would never run.
    EXPECT_GT(fragments, 0u);
}

}  // namespace

/*
 * Checks a safe's stats, its spin, its damage frames and what it releases when it bursts. Each
 * test spawns a safe on the server, then compares the peers' copies or reads the server's score
 * and satellite group. Damage goes through the shared hit helper, and frames must run afterwards
 * before the results are read.
 */
#include <cmath>

#include "base/EffectSupport.h"
#include "core/ChildIterator.h"
#include "core/MathConstants.h"
#include "enemies/Safebox.h"
#include "media/Texture.h"
#include "objects/Satellite.h"
#include "support/EnemyPlay.h"
#include "support/TestResources.h"

namespace {

class Safes : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        // The satellites a burst safe lets go need their own sheets and sounds.
        declareAllArchiveResources();
    }

    Safebox* safeAt(const V3& at)
    {
        return spawnAt<Safebox>(at, [](Safebox* safe) { safe->construct(); });
    }

    // Counts by walking the satellite group and testing each child's type, so children of other
    // classes are left out.
    static int32_t satellitesIn(NetRole& role)
    {
        int32_t count = 0;
        for (ChildIterator it(controllerOf(role).satelliteGroup); !it.bDone; it.next()) {
            count += dynamic_cast<Satellite*>(it.current) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Safes, HealthGrowsByFiveHundredPerPlanetAndEveryPeerSpinsAlike)
{
    for (int32_t wave : {0, 110}) {
        SCOPED_TRACE(wave);
        setWave(wave);
        Safebox* safe = safeAt(V3());
        // The division is in whole numbers: wave 0 gives 500 * 10 = 5000, and wave 110 gives 500 *
        // (11 + 10) = 10500.
        const int32_t expected = 500 * (wave / 10 + 10);
        onEveryCopy(safe, [&](Safebox& seen) {
            EXPECT_EQ(seen.maxHealth, expected);
            EXPECT_EQ(seen.health, expected);
            EXPECT_EQ(seen.points, 10000);
            EXPECT_EQ(seen.resistantMask, 128);
            EXPECT_EQ(seen.weakMask, 64);
            EXPECT_FALSE(seen.keyEligible);
            EXPECT_LE(std::fabs(seen.spinSpeed), kHalfPi + 1e-3f);
            EXPECT_NEAR(seen.spinSpeed, safe->spinSpeed, 2e-3f);
        });
    }
}

TEST_F(Safes, ASafeTurnsAtItsSpinAndCracksThroughItsSheet)
{
    Safebox* safe = safeAt(V3());
    const Texture* sheet = findSheet(u"safebox");
    const int32_t stages = safe->classprop_numDamageStages;
    // One skin for each stage keeps the index into the sheet's skins in range in the loop below.
    ASSERT_EQ(stages, static_cast<int32_t>(sheet->skins.size()));
    ASSERT_GE(stages, 2);
    const float before = safe->rotation.z;
    frames(60);
    EXPECT_NEAR(safe->rotation.z - before, safe->spinSpeed * 1.0f, 0.05f);
    const int32_t step = safe->maxHealth / stages;
    for (int32_t stage = 0; stage < stages; ++stage) {
        onEveryCopy(safe, [&](Safebox& seen) {
            EXPECT_EQ(seen.damageStage, stage);
            EXPECT_EQ(seen.pSkin, sheet->skins[static_cast<size_t>(stage)]);
        });
        // No hit follows the last stage: it would take the safe's remaining health, or all but a
        // rounding remainder, and there is no further frame to show.
        if (stage + 1 < stages) {
            hit(*safe, forTwoPlayers(step));
            frames(2);
        }
    }
}

TEST_F(Safes, ABurstSafeLetsOneSatelliteGoForEveryPlayer)
{
    Safebox* safe = safeAt(V3(0, 100, 0));
    hit(*safe, forTwoPlayers(safe->maxHealth));
    frames(3);
    // One satellite for each of the two players in the session.
    EXPECT_EQ(satellitesIn(serverRole()), 2);
    int32_t points = 0;
    // The expected score comes from the game's own calculation, run in the server's context, so
    // the test does not repeat the scaling of the 10000 base points.
    onServer([&] { points = GameObject::calcFinalPoints(10000); });
    EXPECT_EQ(playerOf(0)->score, points);
}

}  // namespace

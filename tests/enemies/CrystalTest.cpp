/*
 * Tests launched crystals in two respects: damage breaks them down stage by stage, and a timer
 * carries them through waiting, sliding out, holding and sliding back. The fixture launches a
 * crystal with the four phase times in that order and counts the collision circles still enabled,
 * which is how a broken stage shows in play. State changes are awaited on the server, with frames
 * in between so that the clients can catch up.
 */
#include <cmath>

#include "core/MathConstants.h"
#include "enemies/CrystalLaunched.h"
#include "objects/DamageStages.h"
#include "support/EnemyPlay.h"

namespace {

class Crystals : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        static constexpr std::u16string_view kResources[] = {
            u"crystal",        u"debrisCrystal",  u"glassShatterHeavy", u"impactCrystal1",
            u"impactCrystal2", u"impactCrystal3", u"impactCrystal4",    u"impactCrystals",
        };
        declareArchiveResources(kResources);
    }

    CrystalLaunched* launch(const V3& at, double delay, double extend, double hold, double retract)
    {
        return spawn<CrystalLaunched>(&GameController::enemyGroup, [&](CrystalLaunched* crystal) {
            crystal->construct(at, kHalfPi, 1.0f, 0xFF80C0FF, delay, extend, hold, retract);
        });
    }

    static int32_t enabledCircles(CrystalLaunched& crystal)
    {
        int32_t count = 0;
        for (ChildIterator it(&crystal.collisionCircles); !it.bDone; it.next()) {
            count += static_cast<CollisionCircle*>(it.current)->enabled ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Crystals, EachStageBreaksOffTheCircleAtTheTipOnEveryPeer)
{
    // The long hold of 100 keeps the crystal out while the stages are broken off one after
    // another.
    CrystalLaunched* crystal = launch(V3(), 0, 1, 100, 1);
    frames(2);
    const int32_t stages = crystal->classprop_numDamageStages;
    ASSERT_EQ(stages, CrystalBase::kCircles);
    onEveryCopy(crystal, [](CrystalLaunched& seen) {
        EXPECT_EQ(seen.health, CrystalBase::kHealth);
        EXPECT_FALSE(seen.countsForStatistics);
        EXPECT_EQ(seen.points, 1);
    });
    const int32_t step = CrystalBase::kHealth / stages;
    for (int32_t stage = 1; stage < stages; ++stage) {
        SCOPED_TRACE(stage);
        hit(*crystal, forTwoPlayers(step));
        frames(2);
        onEveryCopy(crystal, [&](CrystalLaunched& seen) {
            // The expected stage is worked out from the health left and not from the loop counter,
            // so rounding in step cannot upset it. Each stage costs one circle, so after stage 2
            // two fewer are enabled.
            EXPECT_EQ(seen.damageStage, damageStageOf(seen.health, seen.maxHealth, stages));
            EXPECT_EQ(enabledCircles(seen), stages - seen.damageStage);
            EXPECT_EQ(seen.crystalSprite.pSkin, seen.crystalSheet->skins[size_t(seen.damageStage)]);
        });
    }
    // Only the base is left.
    EXPECT_EQ(enabledCircles(*crystal), 1);
    // The first child is the circle at the base, so circles must be switched off from the other
    // end of the list.
    EXPECT_TRUE(static_cast<CollisionCircle*>(crystal->collisionCircles.firstChild)->enabled);
}

TEST_F(Crystals, ALaunchedCrystalWaitsSlidesOutHoldsSlidesBackAndGoes)
{
    const V3 emerge(0, 100, 0);
    CrystalLaunched* crystal = launch(emerge, 0.5, 0.5, 0.5, 0.5);
    // The crystal is deleted at the end of its run, so its disappearance has to be checked by id.
    const int32_t uid = crystal->objectUID;
    // While the delay runs it waits at the parking place, out of reach.
    EXPECT_EQ(crystal->state, CrystalLaunched::CRYSTAL_WAIT);
    EXPECT_LT(crystal->position.y, -1000);
    ASSERT_TRUE(runUntil([&] { return crystal->state == CrystalLaunched::CRYSTAL_EXTEND; }, 60));
    // Far enough into the half-second slide to have left the start, but not yet at the emerge
    // point, so the strict bounds on both sides hold.
    frames(10);
    // On its way out, it comes from one crystal length behind the emerge point, along its angle (up).
    const float length = crystal->length;
    onEveryCopy(crystal, [&](CrystalLaunched& seen) {
        EXPECT_LT(seen.position.y, emerge.y);
        EXPECT_GT(seen.position.y, emerge.y - length);
        EXPECT_NEAR(seen.position.x, 0, 0.1);
    });
    ASSERT_TRUE(runUntil([&] { return crystal->state == CrystalLaunched::CRYSTAL_OUT; }, 60));
    frames(2);
    onEveryCopy(crystal, [&](CrystalLaunched& seen) { EXPECT_NEAR(seen.position.y, emerge.y, 0.1); });
    ASSERT_TRUE(runUntil([&] { return crystal->state == CrystalLaunched::CRYSTAL_RETRACT; }, 60));
    EXPECT_TRUE(runUntil([&] { return serverRole().lookupObject(uid) == nullptr; }, 60));
    frames(2);
    EXPECT_EQ(client(0).lookupObject(uid), nullptr);
}

TEST_F(Crystals, APhaseOfNoTimeOrOfATimeThatIsNoNumberNeverEnds)
{
    // Zero would mean a division by zero, and NaN makes every ordering comparison false. In both
    // cases the fraction is expected to be 0, so the phase does not end. The delay of 0 does not
    // block in this way: the crystal has already moved on from waiting to extending.
    for (const double extend : {0.0, std::nan("")}) {
        SCOPED_TRACE(extend);
        CrystalLaunched* crystal = launch(V3(), 0, extend, 1, 1);
        frames(30);
        onEveryCopy(crystal, [](CrystalLaunched& seen) {
            EXPECT_EQ(seen.state, CrystalLaunched::CRYSTAL_EXTEND);
            EXPECT_EQ(seen.phaseFraction(seen.extendTime), 0);
        });
    }
}

}  // namespace

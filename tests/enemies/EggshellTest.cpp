/*
 * Exercises an enemy shell that shows its wear in stages, spins under off-centre hits and holds
 * another enemy and a coin until it breaks. The fixture makes shells through a spawn callback, and
 * the tests strike them on the server side and run a few frames so that the outcome can reach the
 * peers. Results are then compared on every copy, because stage, spin, tangibility and position
 * must agree everywhere. The tests with a passenger also follow it after the break, to show that
 * it starts from the place where the shell broke.
 */
#include <cmath>

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "core/ChildIterator.h"
#include "core/MathConstants.h"
#include "enemies/Chicken.h"
#include "enemies/EggshellVariant.h"
#include "media/Texture.h"
#include "objects/CollectibleFloatingCoin.h"
#include "objects/NavGotoLine.h"
#include "support/EnemyPlay.h"

namespace {

class Eggshells : public EnemyPlay {
protected:
    // The coin kind and the passenger are given inside the spawn callback, so both are in place
    // before spawnAt returns. A coin of 0 means no coin is released, and a null content leaves the
    // shell empty.
    EggshellVariant* shellAt(const V3& at, int32_t coin = 0, Enemy* content = nullptr)
    {
        return spawnAt<EggshellVariant>(at, [&](EggshellVariant* shell) {
            shell->construct(1.0f, coin);
            shell->setContent(content);
        });
    }

    // The enemy's navigator stands within the distance of the point on every peer.
    void expectAt(Chicken* chicken, float x, float y, float within)
    {
        onEveryCopy(chicken, [&](Chicken& seen) {
            EXPECT_FALSE(seen.intangible);
            EXPECT_NEAR(seen.navigator->position.x, x, within);
            EXPECT_NEAR(seen.navigator->position.y, y, within);
        });
    }
};

TEST_F(Eggshells, HealthPointsAndStagesGrowWithThePlanetOnEveryPeer)
{
    // Integer division by 10 turns the waves into planets 0 and 4, so the expected health is 500
    // and 1300 and the expected points are 3000 and 3400.
    for (int32_t wave : {0, 40}) {
        SCOPED_TRACE(wave);
        setWave(wave);
        EggshellVariant* shell = shellAt(V3());
        const int32_t planet = wave / 10;
        onEveryCopy(shell, [&](EggshellVariant& seen) {
            EXPECT_EQ(seen.maxHealth, 200 * planet + 500);
            EXPECT_EQ(seen.health, 200 * planet + 500);
            EXPECT_EQ(seen.points, 100 * planet + 3000);
            EXPECT_EQ(seen.classprop_numDamageStages, static_cast<int32_t>(findSheet(u"eggShell")->skins.size()));
            EXPECT_FLOAT_EQ(seen.dropChance[Enemy::CARRIED_DRAWN_COIN], 1.0f);
            EXPECT_EQ(seen.weakMask, 130);
        });
    }
}

TEST_F(Eggshells, EachStageShowsMoreCracksAndGivesNoPoints)
{
    EggshellVariant* shell = shellAt(V3());
    const Texture* sheet = findSheet(u"eggShell");
    const int32_t stages = shell->classprop_numDamageStages;
    // With a single stage the loop below would pass without striking the shell at all.
    ASSERT_GE(stages, 2);
    const int32_t step = shell->maxHealth / stages;
    for (int32_t stage = 0; stage < stages; ++stage) {
        onEveryCopy(shell, [&](EggshellVariant& seen) {
            EXPECT_EQ(seen.damageStage, stage);
            EXPECT_EQ(seen.pSkin, sheet->skins[static_cast<size_t>(stage)]);
        });
        // The last stage is checked but not struck, so the shell still exists on every peer when
        // its final skin is compared.
        if (stage + 1 < stages) {
            hit(*shell, forTwoPlayers(step));
            frames(2);
        }
    }
    EXPECT_EQ(playerOf(0)->score, 0);
}

TEST_F(Eggshells, OffCentreHitsSpinTheShellUpToTwoPiAndCentreHitsDoNot)
{
    EggshellVariant* shell = shellAt(V3(0, 0, 0));
    // The shot points along y, so the offset of 30 in x used further down lies across its
    // direction, while a hit at the centre has no sideways offset to turn the shell.
    onServer([&] { shooter->heading = kHalfPi; });
    hit(*shell, forTwoPlayers(1));
    frames(2);
    onEveryCopy(shell, [](EggshellVariant& seen) { EXPECT_NEAR(seen.spinRate, 0, 1e-3); });
    float last = 0;
    for (int i = 0; i < 8; ++i) {
        hitAt(*shell, V3(30, 0, 0), forTwoPlayers(1));
        frames(2);
        // Equality is allowed because the rate may reach its ceiling of two pi before the eighth
        // hit and then stay there.
        EXPECT_GE(shell->spinRate, last);
        last = shell->spinRate;
    }
    onEveryCopy(shell, [](EggshellVariant& seen) { EXPECT_NEAR(seen.spinRate, kTwoPi, 0.01); });
}

TEST_F(Eggshells, ABrokenShellReleasesItsEnemyWhereItBrokeAndItsCoin)
{
    Chicken* chicken = spawn<Chicken>(&GameController::enemyGroup, [](Chicken* c) { c->construct(); });
    frames(2);
    EggshellVariant* shell = shellAt(V3(40, 60, 0), 2, chicken);
    onEveryCopy(chicken, [](Chicken& seen) { EXPECT_TRUE(seen.intangible); });
    hit(*shell, 100000);
    frames(4);
    expectAt(chicken, 40, 60, 0.1f);
    for (NetRole* role : roles()) {
        EXPECT_EQ(floatingCoins(*role), 1);
    }
}

// The commands a wave queued for the enemy inside run once it is out, from where the shell broke: the released
// enemy flies on into the view instead of resting where the shell happened to be.
TEST_F(Eggshells, AReleasedEnemyFliesTheCommandsQueuedForItFromWhereTheShellBroke)
{
    // As the waves make it: an enemy in no group, its commands queued while it is in the shell.
    Chicken* chicken = nullptr;
    EggshellVariant* shell = spawnAt<EggshellVariant>(V3(200, 180, 0), [&](EggshellVariant* made) {
        made->construct(1.0f, 0);
        // This chicken does not go through spawn, so its registration, construction and two
        // post-replication calls are made by hand before its navigator is used and the shell takes
        // it.
        chicken = new Chicken;
        registerNewObject(chicken);
        chicken->construct();
        chicken->local_netPostReplicate();
        chicken->local_netPostReplicateLate();
        chicken->navigator->setLoopMode(2);
        made->setContent(chicken);
        auto* line = new NavGotoLine;
        registerNewObject(line);
        line->setParameters(1.0f, true, V3(-100, -50, 0));
        chicken->navigator->appendCommand(line);
    });
    hit(*shell, 100000);
    frames(3);
    // The line from (200, 180) to (-100, -50) is about 378 units long. The chicken may already be
    // under way after three frames, hence the tolerance of 30 here against 0.1 at the end.
    expectAt(chicken, 200, 180, 30);
    frames(int(1.5 / kStep));
    expectAt(chicken, -100, -50, 0.1f);
}

TEST_F(Eggshells, AShellWithoutACoinKindLetsNoFloatingCoinGo)
{
    EggshellVariant* shell = shellAt(V3(0, 0, 0), 0);
    hit(*shell, 100000);
    frames(4);
    for (NetRole* role : roles()) {
        EXPECT_EQ(floatingCoins(*role), 0);
    }
}

}  // namespace

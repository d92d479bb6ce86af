#include <cmath>

#include "support/EnemyPlay.h"
#include "core/MathConstants.h"
#include "core/ChildIterator.h"
#include "base/EffectSupport.h"
#include "enemies/Chicken.h"
#include "enemies/EggshellVariant.h"
#include "media/Texture.h"
#include "objects/CollectibleFloatingCoin.h"

namespace {

class Eggshells : public EnemyPlay {
protected:
    EggshellVariant* shellAt(const V3& at, int32_t coin = 0, Enemy* content = nullptr)
    {
        return spawnAt<EggshellVariant>(at, [&](EggshellVariant* shell) {
            shell->construct(1.0f, coin);
            shell->setContent(content);
        });
    }
};

TEST_F(Eggshells, HealthPointsAndStagesGrowWithThePlanetOnEveryPeer)
{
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
    ASSERT_GE(stages, 2);
    const int32_t step = shell->maxHealth / stages;
    for (int32_t stage = 0; stage < stages; ++stage) {
        onEveryCopy(shell, [&](EggshellVariant& seen) {
            EXPECT_EQ(seen.damageStage, stage);
            EXPECT_EQ(seen.pSkin, sheet->skins[static_cast<size_t>(stage)]);
        });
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
    onServer([&] { shooter->heading = kHalfPi; });
    hit(*shell, forTwoPlayers(1));
    frames(2);
    onEveryCopy(shell, [](EggshellVariant& seen) { EXPECT_NEAR(seen.spinRate, 0, 1e-3); });
    float last = 0;
    for (int i = 0; i < 8; ++i) {
        hitAt(*shell, V3(30, 0, 0), forTwoPlayers(1));
        frames(2);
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
    onEveryCopy(chicken, [](Chicken& seen) {
        EXPECT_FALSE(seen.intangible);
        EXPECT_NEAR(seen.navigator->position.x, 40, 0.1);
        EXPECT_NEAR(seen.navigator->position.y, 60, 0.1);
    });
    for (NetRole* role : roles()) {
        EXPECT_EQ(floatingCoins(*role), 1);
    }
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

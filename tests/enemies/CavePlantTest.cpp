/*
 * Follows a cave plant placed in a level through its life: it appears at the tip of its stem,
 * grows, swells as it is damaged, and finally bursts into pick-ups or leaves with the scrolling
 * view. The tests steer it with the camera and with hits, then compare the server's plant with the
 * client's copy after some frames. Where the plant is expected to vanish, what is needed later is
 * read from it first.
 */
#include "core/MathConstants.h"
#include "enemies/CavePlant.h"
#include "level/EditorCavePlant.h"
#include "objects/CollectiblePlant.h"
#include "support/PlanetLevelPlay.h"

namespace {

class CavePlants : public PlanetLevelPlay {
protected:
    CavePlant* plant()
    {
        auto* made = spawnFromLevel<CavePlant>(PlanetLevel::kPlantUID);
        EXPECT_NE(made, nullptr);
        return made;
    }

    // The tip of the level's stem: the end of the path it is bent along.
    V3 tipOnServer() { return levelObject<EditorCavePlant>(serverRole(), PlanetLevel::kPlantUID)->getTipPosition(); }

    int32_t plantPickUps(NetRole& role)
    {
        int32_t count = 0;
        for (ChildIterator it(controllerOf(role).collectibleGroup); !it.bDone; it.next()) {
            count += dynamic_cast<CollectiblePlant*>(it.current) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CavePlants, APlantSitsOnItsStemsTipWithItsFruitsAndColourOnEveryPeer)
{
    // Positions are relative to the camera, so an offset one shows whether it is taken into
    // account: a tip at (60, 100) would put the plant at (10, 80).
    moveCamera(V3(50, 20, 0), 0);
    frames(2);
    CavePlant* grown = plant();
    frames(2);
    const V3 tip = tipOnServer();
    onEveryCopy(grown, [&](CavePlant& seen) {
        EXPECT_EQ(seen.fruitCount, grown->fruitCount);
        EXPECT_GE(seen.fruitCount, 2);
        EXPECT_LE(seen.fruitCount, CavePlant::kMostFruits);
        EXPECT_EQ(seen.maxHealth, CavePlant::kHealth);
        EXPECT_EQ(seen.color, PlanetLevel::kFruitColour);
        // The stem points up at its tip.
        EXPECT_NEAR(seen.rotation.z, kHalfPi, 0.01f);
        EXPECT_NEAR(seen.position.x, tip.x - 50, 0.5f);
        EXPECT_NEAR(seen.position.y, tip.y - 20, 0.5f);
    });
    // Only the showing peers carry the fruit sprites.
    EXPECT_EQ(grown->fruitContainer.countChildren(), 0);
    EXPECT_EQ(copyOn(client(), grown)->fruitContainer.countChildren(), grown->fruitCount);
    renderFrame();
}

TEST_F(CavePlants, ItGrowsToHalfItsSizeThenSwellsWithEachStage)
{
    CavePlant* grown = plant();
    frames(70);
    onEveryCopy(grown, [](CavePlant& seen) { EXPECT_NEAR(seen.scale.x, 0.5f * PlanetLevel::kPlantScale, 0.01f); });
    // Ten of its twenty stages gone: it heads for (10 / 19 + 0.5) times its level size.
    hit(*grown, forTwoPlayers(CavePlant::kHealth / 2));
    // Long enough for the scale to reach its new goal, as it approaches it over several frames.
    frames(70);
    onEveryCopy(grown, [](CavePlant& seen) {
        EXPECT_EQ(seen.damageStage, 10);
        EXPECT_NEAR(seen.scale.x, (10.0f / 19.0f + 0.5f) * PlanetLevel::kPlantScale, 0.01f);
    });
    // Twenty stages run from 0 to 19, hence the divisor. Stage 0 gives 0 + 0.5, the half size
    // checked first, and stage 10 gives 0.526 + 0.5, about 1.026.
    EXPECT_FLOAT_EQ(grown->stageFraction(), 10.0f / 19.0f);
    EXPECT_GT(playerOf(0)->score, 0);
}

TEST_F(CavePlants, AKilledPlantBurstsIntoOnePickUpPerFruitOnEveryPeer)
{
    CavePlant* grown = plant();
    // The count and the id are taken before the hit, which removes the plant.
    const int32_t fruits = grown->fruitCount;
    const auto id = grown->objectUID;
    hit(*grown, 1000000);
    frames(4);
    for (NetRole* role : roles()) {
        EXPECT_EQ(role->lookupObject(id), nullptr);
        EXPECT_EQ(plantPickUps(*role), fruits);
    }
}

TEST_F(CavePlants, APlantThatWasNeverSeenStaysAndOneSeenGoesOnceOffScreen)
{
    // The camera has to be far away before the plant spawns; a single visible frame would set
    // wasVisible and let the plant be removed off screen.
    moveCamera(V3(100000, 0, 0), 0);
    frames(2);
    CavePlant* unseen = plant();
    const int32_t id = unseen->objectUID;
    frames(10);
    // Never seen: it stays.
    EXPECT_NE(serverRole().lookupObject(id), nullptr);
    moveCamera(tipOnServer(), 0);
    frames(3);
    EXPECT_TRUE(unseen->wasVisible);
    moveCamera(V3(100000, 0, 0), 0);
    frames(3);
    EXPECT_EQ(serverRole().lookupObject(id), nullptr);
}

}  // namespace

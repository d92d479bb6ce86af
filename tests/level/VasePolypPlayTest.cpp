#include "level/EditorAnimatorVasePolyp.h"
#include "level/EditorBendingPlant.h"
#include "level/LevelSpace.h"
#include "objects/AnimatorVasePolyp.h"
#include "objects/VasePolypSite.h"
#include "support/PlanetLevelPlay.h"

namespace {

// The level's vase polyp in a hosted game of two players: the server spawns its animator, every showing client
// convulses its own copy of the level's plant.
class VasePolypPlay : public PlanetLevelPlay {
protected:
    AnimatorVasePolyp* polyp() { return spawnFromLevel<AnimatorVasePolyp>(PlanetLevel::kPolypUID); }

    size_t bends(NetRole& role)
    {
        return levelObject<EditorBendingPlant>(role, PlanetLevel::kBendingPlantUID)->impulseCount();
    }
};

TEST_F(VasePolypPlay, EveryClientConvulsesItsPlantAfterTheDelayAndThenWithPausesAndTheServerNever)
{
    AnimatorVasePolyp* animator = polyp();
    ASSERT_NE(animator, nullptr);
    std::vector<AnimatorVasePolyp*> copies;
    for (size_t i = 0; i < 2; ++i) {
        copies.push_back(copyOn(client(i), animator));
        ASSERT_NE(copies.back(), nullptr);
        EXPECT_EQ(copies.back()->definition.uid(), PlanetLevel::kPolypUID);
        EXPECT_EQ(copies.back()->site(), levelObject<EditorAnimatorVasePolyp>(client(i), PlanetLevel::kPolypUID));
    }
    frames(24);
    EXPECT_EQ(copies[0]->convulsionsDone, 0) << "the first convulsion waits half a second";
    frames(10);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(copies[i]->convulsionsDone, 1) << i;
        EXPECT_EQ(bends(client(i)), 1u) << i;
    }
    frames(50);
    EXPECT_EQ(copies[0]->convulsionsDone, 1) << "a second apart";
    frames(80);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(copies[i]->convulsionsDone, 3) << i;
    }
    frames(120);
    EXPECT_EQ(copies[0]->convulsionsDone, 3) << "three and no more";
    EXPECT_EQ(animator->convulsionsDone, 0);
    EXPECT_EQ(bends(serverRole()), 0u);
}

TEST_F(VasePolypPlay, APlayerWhoJoinsAfterTheSpawnSeesThePolypConvulseInItsOwnLevel)
{
    AnimatorVasePolyp* animator = polyp();
    ASSERT_NE(animator, nullptr);
    addPlayer();
    // The joiner reads its level after it holds the world, as a peer whose level is read later does.
    GameController& joined = controllerOf(client(2));
    delete joined.level;
    joined.level = PlanetLevel::build();
    joined.currentLevel = joined.level;
    AnimatorVasePolyp* copy = copyOn(client(2), animator);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->definition.uid(), PlanetLevel::kPolypUID);
    frames(34);
    EXPECT_EQ(copy->convulsionsDone, 1);
    EXPECT_EQ(bends(client(2)), 1u);
}

// A client whose level is read only after the bind reached it still waits the initial delay once it finds the
// polyp, rather than convulsing at once.
TEST_F(VasePolypPlay, AClientThatFindsThePolypAfterTheBindStillWaitsTheInitialDelay)
{
    GameController& late = controllerOf(client());
    EditorLevel* level = late.level;
    late.level = nullptr;
    late.currentLevel = nullptr;
    AnimatorVasePolyp* animator = polyp();
    ASSERT_NE(animator, nullptr);
    AnimatorVasePolyp* copy = copyOn(client(), animator);
    ASSERT_NE(copy, nullptr);
    late.level = level;
    late.currentLevel = level;
    frames(24);
    EXPECT_EQ(copy->convulsionsDone, 0) << "the first convulsion waits half a second from the polyp's finding";
    frames(10);
    EXPECT_EQ(copy->convulsionsDone, 1);
}

TEST_F(VasePolypPlay, ItsSoundIsPannedByWhereThePolypIsSeenNow)
{
    AnimatorVasePolyp* animator = polyp();
    ASSERT_NE(animator, nullptr);
    AnimatorVasePolyp* copy = copyOn(client(), animator);
    ASSERT_NE(copy, nullptr);
    std::vector<float> seenX;
    for (float cameraX : {0.0f, 150.0f}) {
        moveCamera(V3(cameraX, 0, 0), 0);
        frames(2);
        onClient([&] {
            const V3 at = copy->site()->definition().position;
            EXPECT_EQ(at, LevelSpace::toPlay(PlanetLevel::kPolypAt)) << cameraX;
            seenX.push_back(at.x);
        });
    }
    ASSERT_EQ(seenX.size(), 2u);
    EXPECT_LT(seenX[1], seenX[0]) << "the camera moved right, so the polyp is seen further left";
}

}  // namespace

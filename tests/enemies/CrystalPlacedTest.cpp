/*
 * Spawns a crystal from an object in a test level and checks that it follows that object on screen
 * and goes away under the right conditions. Camera position and rail distance are the inputs: the
 * first decides where the crystal appears and whether it is seen, the second how far the level has
 * advanced past it.
 */
#include "enemies/CrystalPlaced.h"
#include "level/EditorCrystal.h"
#include "support/PlanetLevelPlay.h"

namespace {

class PlacedCrystals : public PlanetLevelPlay {
protected:
    CrystalPlaced* crystal(int frameCount = 2)
    {
        auto* made = spawnFromLevel<CrystalPlaced>(PlanetLevel::kCrystalUID, 0, frameCount);
        EXPECT_NE(made, nullptr);
        return made;
    }

    void setDisappearDistance(float distance)
    {
        // Each role holds its own copy of the level, so the distance is changed in all of them.
        for (NetRole* role : roles()) {
            levelObject<EditorCrystal>(*role, PlanetLevel::kCrystalUID)->disappearRail.activationLength = distance;
        }
    }

    bool exists(int32_t id) { return serverRole().lookupObject(id) != nullptr; }
};

TEST_F(PlacedCrystals, ACrystalStaysOnItsLevelObjectWithItsTurnAndColourOnEveryPeer)
{
    CrystalPlaced* placed = crystal();
    moveCamera(V3(30, -10, 0), 0);
    frames(3);
    onEveryCopy(placed, [&](CrystalPlaced& seen) {
        EXPECT_EQ(seen.points, 25000);
        EXPECT_EQ(seen.stagePoints, 2500);
        EXPECT_EQ(seen.crystalSprite.color, PlanetLevel::kCrystalColour);
        EXPECT_FLOAT_EQ(seen.rotation.z, 0.5f);
        // The position is relative to the camera: with the camera at (30, -10) the crystal appears
        // 30 further left and 10 further up than its place in the level.
        EXPECT_NEAR(seen.position.x, PlanetLevel::kCrystalAt.x - 30, 0.5f);
        EXPECT_NEAR(seen.position.y, PlanetLevel::kCrystalAt.y + 10, 0.5f);
    });
    // A stage broken off scores its stage points.
    hit(*placed, forTwoPlayers(CrystalBase::kHealth / placed->classprop_numDamageStages + 1));
    frames(2);
    EXPECT_GT(playerOf(0)->score, 0);
    renderFrame();
}

TEST_F(PlacedCrystals, ItGoesPastItsDisappearDistanceOrOnceSeenAndOffScreen)
{
    struct Case {
        float disappearDistance;
        float railDistance;
        V3 camera;
        bool stays;
    };
    const V3 away(100000, 0, 0);
    // Never seen, it goes only by distance; a distance of 0 never removes it.
    const Case cases[] = {
        {500, 400, away, true},
        {500, 600, away, false},
        {0, 100000, away, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disappearDistance);
        setDisappearDistance(c.disappearDistance);
        // The camera is already far off when the crystal is made, so it is never seen and the
        // distance rule is tested alone.
        moveCamera(c.camera, 0);
        frames(1);
        // No frames run inside the helper here, so the id is read before anything can remove the
        // crystal.
        const int32_t id = crystal(0)->objectUID;
        moveCamera(c.camera, c.railDistance);
        frames(3);
        EXPECT_EQ(exists(id), c.stays);
        if (c.stays) {
            // A crystal that stays is removed by hand, so the next case does not start with it.
            onServer([&] { serverRole().lookupObject(id)->bPendingDelete = true; });
            frames(2);
        }
    }
    // A distance of 0 switches the distance rule off, leaving only having been seen and then going
    // off screen as a reason to go.
    setDisappearDistance(0);
    moveCamera(V3(), 0);
    CrystalPlaced* seen = crystal();
    const int32_t id = seen->objectUID;
    EXPECT_TRUE(seen->wasVisible);
    moveCamera(away, 0);
    frames(3);
    EXPECT_FALSE(exists(id));
}

}  // namespace

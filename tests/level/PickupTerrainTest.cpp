#include <cmath>

#include "level/EditorTerrain.h"
#include "level/LevelSpace.h"
#include "objects/CollectibleCoin.h"
#include "support/PlanetLevelPlay.h"

namespace {

class PickupsOnTerrain : public PlanetLevelPlay {
protected:
    // The surface normal half way along the level's terrain strip.
    V3 surfaceNormal()
    {
        const auto* ground = levelObject<EditorTerrain>(serverRole(), PlanetLevel::kTerrainUID);
        return ground->normals[0][size_t(ground->segments / 2)];
    }
};

TEST_F(PickupsOnTerrain, AFallingCoinBouncesOffTheTerrainAtThreeQuartersOfItsSpeed)
{
    // Moving into the surface it bounces; moving out of the terrain it is left alone.
    for (const float towards : {-1.0f, 1.0f}) {
        SCOPED_TRACE(towards);
        V3 at;
        onServer([&] { at = LevelSpace::toPlay(V3(0, PlanetLevel::kTerrainTop - 5, 0)); });
        auto* coin = spawn<CollectibleCoin>(&GameController::collectibleGroup,
                                            [&](CollectibleCoin* made) { made->setup(0, at); });
        const V3 normal = surfaceNormal();
        const V3 into = normal * (100.0f * towards);
        onServer([&] { coin->setMotion(at, into); });
        frame();
        const V3 v = coin->velocity;
        if (towards < 0) {
            // Reflected off the surface (the pull of one step added first) and three quarters kept.
            const V3 pulled = into + V3(0, -256.0f * float(kStep), 0);
            EXPECT_GT(v.dot(normal), 0.0f);
            EXPECT_NEAR(v.length(), 0.75f * pulled.length(), 0.5f);
            frames(2);
            // The clients take the new course.
            onEveryCopy(coin, [&](CollectibleCoin& seen) { EXPECT_GT(seen.velocity.dot(normal), 0.0f); });
        } else {
            EXPECT_NEAR(v.x, into.x, 0.01f);
            EXPECT_NEAR(v.y, into.y - 256.0f * float(kStep), 0.01f);
        }
    }
}

}  // namespace

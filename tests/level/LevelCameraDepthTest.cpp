/*
 * Moves the current level's camera to three heights, ticks the caustics layer once on the server
 * at each and compares the colour it ends up with.
 */
#include <memory>

#include "effects/WaterCausticsLayer.h"
#include "media/Camera.h"
#include "support/PlanetLevelPlay.h"

namespace {

class LevelCameraDepth : public PlanetLevelPlay {};

TEST_F(LevelCameraDepth, TheCausticsDarkenWithTheLevelCameraNotTheCameraOfTheirOwnLayer)
{
    struct Case {
        float levelCameraY;
        uint32_t colour;
    };
    auto caustics = std::make_unique<WaterCausticsLayer>();
    // The layer's own context looks on from y = 0 whatever the level does.
    Camera still;
    // Half way from 240 down to -1200 is -480, where 0xFF is halved to 0x7F; alpha stays 0x80.
    for (const Case& c : {Case{240, 0x80FFFFFF}, Case{-480, 0x807F7F7F}, Case{-1200, 0x80000000}}) {
        SCOPED_TRACE(c.levelCameraY);
        onServer([&] {
            controllerOf(serverRole()).currentLevel->camera->position.y = c.levelCameraY;
            still.tick(0, 0);
            caustics->tick(1.0, 0.0);
        });
        EXPECT_EQ(caustics->color, c.colour);
    }
}

}  // namespace

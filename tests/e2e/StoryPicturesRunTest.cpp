// Whole-program runs of the chapters' stories, looked at in their screenshots: what the scenes show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameScript.h"
#include "ProgramFixture.h"

class StoryPictures : public ProgramTest {};

namespace {

// The freighter's hull: a light grey, a little blue, and not white, which the hen's feathers and the stars are.
bool hullGrey(int r, int g, int b)
{
    return r >= 150 && r <= 235 && b >= r && b <= 240 && std::max({r, g, b}) - std::min({r, g, b}) < 40;
}

}  // namespace

TEST_F(StoryPictures, TheHenLeavesTheFortuneTellerInAShip)
{
    smallWindow = false;
    // The second chapter opens at the fortune teller's tent: while the camera pans in from the left, the hen's ship
    // stands at the right edge of the view and then flies off to the right. Its picture is a craft with a hull; a
    // hen alone, white and green, shows almost none of the hull's grey there.
    constexpr int kChapterWave = 20;
    constexpr int kShipAtTheEdge = 660;
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside);
    const int status = runScript(script.str(), kShipAtTheEdge + 1, "hen-ship", {kShipAtTheEdge}, "0.04",
                                 {"--start-wave", std::to_string(kChapterWave)});
    ASSERT_TRUE(WIFEXITED(status)) << log();
    const std::string bmp = readFile(screenshot("hen-ship", kShipAtTheEdge));
    ASSERT_TRUE(showsAPicture(bmp));
    EXPECT_GT(countIn(bmp, hullGrey, 0.85, 1, 0.45, 0.75), 300u) << "no ship's hull at the right edge";
}

// Whole-program runs looked at in their screenshots: what the pictures of a scene or a wave show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameScript.h"
#include "ProgramFixture.h"

class Pictures : public ProgramTest {
protected:
    Pictures() { smallWindow = false; }

    // Runs the script on 0.04 s frames to the frame and returns the screenshot of it.
    std::string pictureAt(const Script& script, int frame, const std::string& prefix,
                          const std::vector<std::string>& more)
    {
        const int status = runScript(script.str(), frame + 1, prefix, {frame}, "0.04", more);
        EXPECT_TRUE(WIFEXITED(status)) << log();
        std::string bmp = readFile(screenshot(prefix, frame));
        EXPECT_TRUE(showsAPicture(bmp));
        return bmp;
    }
};

namespace {

// The freighter's hull: a light grey, a little blue, and not white, which the hen's feathers and the stars are.
bool hullGrey(int r, int g, int b)
{
    return r >= 150 && r <= 235 && b >= r && b <= 240 && std::max({r, g, b}) - std::min({r, g, b}) < 40;
}

// A chicken's feathers: white, which the metal chickens' capsules, their red faces and the night sky are not.
bool featherWhite(int r, int g, int b) { return std::min({r, g, b}) >= 225 && std::max({r, g, b}) - std::min({r, g, b}) <= 25; }

}  // namespace

TEST_F(Pictures, TheHenLeavesTheFortuneTellerInAShip)
{
    // The second chapter opens at the fortune teller's tent: while the camera pans in from the left, the hen's ship
    // stands at the right edge of the view and then flies off to the right. Its picture is a craft with a hull; a
    // hen alone, white and green, shows almost none of the hull's grey there.
    constexpr int kChapterWave = 20;
    constexpr int kShipAtTheEdge = 660;
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside);
    const std::string bmp =
        pictureAt(script, kShipAtTheEdge, "hen-ship", {"--start-wave", std::to_string(kChapterWave)});
    EXPECT_GT(countIn(bmp, hullGrey, 0.85, 1, 0.45, 0.75), 300u) << "no ship's hull at the right edge";
}

TEST_F(Pictures, AChickenFlapsItsWingsBesideItsBody)
{
    // Wave 97 holds three rows of metal chickens in grey capsules, not fired at here. A chicken's wings are drawn
    // under its body, so they show only where they reach past its sides: then the rows hold thousands of white
    // feather pixels, where the capsules alone show a few hundred (stars and the glints on the metal).
    constexpr int kMetalChickens = 97;
    constexpr int kRowsInPlace = 900;
    turnOnDebugFeatures();
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
    script.tap(200, kSpace);
    const std::string bmp = pictureAt(script, kRowsInPlace, "chicken-wings",
                                      {"--start-wave", std::to_string(kMetalChickens), "--console-command-at", "210", "god"});
    EXPECT_GT(countIn(bmp, featherWhite, 0.1, 0.75, 0.25, 0.6), 5000u) << "no wings beside the chickens";
}

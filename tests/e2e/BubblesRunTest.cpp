// Whole-program runs looked at in their screenshots: where a speech bubble's tail points, and how large the air
// bubbles under water are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DrawnPictures.h"
#include "GameScript.h"
#include "ProgramFixture.h"
#include "Shot.h"

namespace {

// The dark blue that fills a speech bubble, over the dark of space (a ring behind it tints it a little bluer): each
// channel brighter than the one before, which the faint grey and violet dots of a galaxy or a nebula are not.
bool bubbleFill(int r, int g, int b) { return r >= 14 && r <= 34 && g - r >= 9 && g - r <= 20 && b - g >= 12 && b - g <= 30; }

struct Point {
    float x;
    float y;
};

// The columns (virtual units) of the fill drawn below a bubble's body: the bubble's panel is anchored at its
// lower-left corner, and its body ends 15 units above it, so the rows from the corner up to 14 units above it show
// only the tail. Looked for from `from` to `to` across.
std::vector<float> tailColumns(const Shot& shot, const DrawnFrame& drawn, Point corner, float from, float to)
{
    std::vector<float> columns;
    const float pixels = static_cast<float>(shot.width) / drawn.width;
    for (float y = corner.y; y <= corner.y + 14; y += 1 / pixels) {
        for (float x = from; x <= to; x += 1 / pixels) {
            if (shot.picks(static_cast<int>(x * pixels), static_cast<int>((drawn.height - y) * pixels), bubbleFill)) {
                columns.push_back(x);
            }
        }
    }
    return columns;
}

// The picture of the player's ship (or a story's ship puppet) in a list.
const Drawn* shipIn(const DrawnFrame& drawn)
{
    const auto ship = std::find_if(drawn.objects.begin(), drawn.objects.end(),
                                   [](const Drawn& d) { return d.picture.starts_with("spaceshipClassicPlain:"); });
    return ship == drawn.objects.end() ? nullptr : &*ship;
}

}  // namespace

class Bubbles : public ProgramTest {
protected:
    Bubbles() { smallWindow = false; }

    // Runs a new pilot's campaign from its start on 0.04 s frames, in a window of the virtual screen's size, with a
    // screenshot and a pictures list at each frame; the story plays, or is skipped and the ship, brought in at
    // frame 200, made invulnerable.
    void runCampaign(const std::string& prefix, const std::vector<int>& frames, std::vector<std::string> more = {},
                     bool story = true)
    {
        turnOnDebugFeaturesAtFullSize();
        Script script;
        script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside);
        if (!story) {
            script.raw(kSkipTheStory).tap(200, kSpace);
            more.insert(more.end(), {"--console-command-at", "210", "god"});
        }
        for (int frame : frames) {
            more.insert(more.end(), {"--pictures-at", std::to_string(frame), pictures(prefix, frame).string()});
        }
        const int status = runScript(script.str(), frames.back() + 1, prefix, frames, "0.04", more);
        ASSERT_TRUE(WIFEXITED(status)) << log();
    }

    std::filesystem::path pictures(const std::string& prefix, int frame) const
    {
        return folder.path / (prefix + "-pictures-" + std::to_string(frame));
    }

    // Every air bubble the exhaust blew in the frames of the run is drawn from an eighth to half the ship's width.
    void expectAirBubblesSized(const std::string& prefix, const std::vector<int>& frames) const
    {
        int bubbles = 0;
        for (int frame : frames) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const DrawnFrame drawn = drawnIn(pictures(prefix, frame));
            ASSERT_GT(drawn.width, 0);
            const Drawn* ship = shipIn(drawn);
            ASSERT_NE(ship, nullptr) << "no ship";
            const float shipWidth = ship->right - ship->left;
            for (const Drawn& d : drawn.objects) {
                if (d.kind != "AirBubble") {
                    continue;
                }
                ++bubbles;
                // The squash of a wobbling bubble stretches its box by a few thousandths.
                EXPECT_GE((d.right - d.left) / shipWidth, 1.0 / 8 * 0.99) << "a bubble too small";
                EXPECT_LE((d.right - d.left) / shipWidth, 4.0 / 8 * 1.01) << "a bubble too large";
            }
        }
        EXPECT_GE(bubbles, 20) << "the exhaust blew too few bubbles to judge";
    }

    static constexpr int kWaterPlanet = 30;
};

TEST_F(Bubbles, TheFirstStorysBubblesPointAtTheSpotsTheyMark)
{
    // The first story's voices from the home system speak in four bubbles, each anchored 15 units left of and
    // 2 units above the spot it marks (the last one a ring). The tail leaves each bubble at that corner and ends at
    // the spot, however wide its text makes the bubble.
    struct Said {
        int frame;
        Point spot;
    };
    const std::vector<Said> bubbles = {{400, {153, 141}}, {460, {163, 161}}, {540, {143, 131}}, {690, {153, 141}}};
    std::vector<int> frames;
    for (const Said& said : bubbles) {
        frames.push_back(said.frame);
    }
    runCampaign("story-bubbles", frames);
    for (const Said& said : bubbles) {
        const Shot shot(readFile(screenshot("story-bubbles", said.frame)));
        const DrawnFrame drawn = drawnIn(pictures("story-bubbles", said.frame));
        ASSERT_TRUE(shot.read() && drawn.width > 0) << said.frame;
        ASSERT_TRUE(std::ranges::any_of(drawn.objects, [](const Drawn& d) { return d.kind == "SpeechBubble"; }))
            << "no bubble at frame " << said.frame;
        const Point corner{said.spot.x - 15, said.spot.y + 2};
        const std::vector<float> tail = tailColumns(shot, drawn, corner, corner.x - 10, corner.x + drawn.width / 3);
        ASSERT_GE(tail.size(), 10u) << "no tail below the bubble at frame " << said.frame;
        for (float x : tail) {
            EXPECT_NEAR(x, said.spot.x, 8) << "the tail at frame " << said.frame << " is off the marked spot";
        }
    }
}

TEST_F(Bubbles, AShipsBubbleOpeningLeftPointsAtTheShip)
{
    // The water planet's arrival story: the ship says its line in a bubble that opens to its left, its corner
    // 20 units left of and 20 above the ship's middle. The tail ends at that corner, pointing down at the ship.
    constexpr int kSaid = 800;
    runCampaign("arrival-bubble", {kSaid}, {"--start-wave", std::to_string(kWaterPlanet)});
    const Shot shot(readFile(screenshot("arrival-bubble", kSaid)));
    const DrawnFrame drawn = drawnIn(pictures("arrival-bubble", kSaid));
    ASSERT_TRUE(shot.read() && drawn.width > 0);
    const Drawn* ship = shipIn(drawn);
    ASSERT_NE(ship, nullptr) << "no ship in the story";
    const Point corner{ship->x() - 20, ship->y() + 20};
    const std::vector<float> tail = tailColumns(shot, drawn, corner, corner.x - drawn.width / 3, corner.x + 10);
    ASSERT_GE(tail.size(), 10u) << "no tail below the bubble";
    for (float x : tail) {
        // Within the corner piece of the panel (25 units), which keeps its size as the text stretches the panel.
        EXPECT_GT(x, corner.x - 25) << "the tail is off the ship's corner of the bubble";
        EXPECT_LE(x, corner.x + 1) << "the tail reaches past the bubble's corner";
    }
}

// The ship's exhaust under water blows air bubbles of sizes 1 to 4, each drawn that many times the smallest bubble,
// an eighth of the ship's picture: from an eighth to half the ship's width (the pictures list gives each its
// picture's bounding box, a square's diagonal across, for both).
TEST_F(Bubbles, AirBubblesInTheWaterPlanetsArrivalStoryAreDrawnAtTheirSize)
{
    const std::vector<int> frames = {800, 850};
    runCampaign("air-bubbles-story", frames, {"--start-wave", std::to_string(kWaterPlanet)});
    expectAirBubblesSized("air-bubbles-story", frames);
}

TEST_F(Bubbles, AirBubblesUnderWaterAreDrawnAtTheirSize)
{
    const std::vector<int> frames = {500, 600, 700};
    runCampaign("air-bubbles-wave", frames, {"--start-wave", std::to_string(kWaterPlanet)}, false);
    expectAirBubblesSized("air-bubbles-wave", frames);
}

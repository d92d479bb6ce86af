// Whole-program runs looked at in their screenshots: what the pictures of a scene or a wave show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DrawnPictures.h"
#include "GameScript.h"
#include "ProgramFixture.h"
#include "Shot.h"
#include "ShownTexts.h"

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

    // The same in the wave, the ship brought in at frame 200 and made invulnerable at 210.
    std::string pictureInWave(int wave, int frame, const std::string& prefix, const std::vector<std::string>& more = {})
    {
        turnOnDebugFeatures();
        Script script;
        script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
        script.tap(200, kSpace);
        std::vector<std::string> arguments = {"--start-wave", std::to_string(wave), "--console-command-at", "210",
                                              "god"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return pictureAt(script, frame, prefix, arguments);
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

// The pale blue of a cloud of air bubbles over the water, which the boss's grey tentacles, the dark water and the
// panels of the display are not.
bool bubbleBlue(int r, int g, int b) { return b > 170 && g > 140 && b > r + 20; }

// The stretches, along the rows (or the columns) of a screenshot, of at least `length` pixels of the bubbles' blue
// that are each darker by more than `dip` than the blue `gap` pixels to either side of the stretch: straight dark
// lines running through the cloud. A round bubble's rim, a tentacle or the water's ripples seen through the cloud
// seldom keep to one row for such a length.
int straightDarkStretches(const Shot& shot, bool alongRows, int gap, int dip, int length)
{
    const int lines = alongRows ? shot.height : shot.width;
    const int along = alongRows ? shot.width : shot.height;
    int stretches = 0;
    for (int line = gap; line < lines - gap; ++line) {
        int run = 0;
        for (int at = 0; at <= along; ++at) {
            bool dark = false;
            if (at < along) {
                const int x = alongRows ? at : line;
                const int y = alongRows ? line : at;
                const int dx = alongRows ? 0 : gap;
                const int dy = alongRows ? gap : 0;
                dark = shot.picks(x, y, bubbleBlue) && shot.picks(x - dx, y - dy, bubbleBlue) &&
                       shot.picks(x + dx, y + dy, bubbleBlue) &&
                       shot.brightness(x, y) + dip <
                           std::min(shot.brightness(x - dx, y - dy), shot.brightness(x + dx, y + dy));
            }
            if (dark) {
                ++run;
                continue;
            }
            stretches += run >= length ? 1 : 0;
            run = 0;
        }
    }
    return stretches;
}

// How many pixels inside a text's box, and how many in the band `margin` units wide round it, the colour test picks,
// out of how many each holds.
struct BoxCount {
    int inside = 0;
    int insideOf = 0;
    int around = 0;
    int aroundOf = 0;
};

template <class Pick>
BoxCount countInAndAround(const Shot& shot, const ShownText& t, float margin, Pick pick)
{
    const float across = static_cast<float>(shot.width) / 800;
    const float down = static_cast<float>(shot.height) / 480;
    const auto column = [&](float x) { return static_cast<int>(x * across); };
    const auto row = [&](float y) { return static_cast<int>((480 - y) * down); };
    BoxCount count;
    for (int y = row(t.top + margin); y < row(t.bottom - margin); ++y) {
        for (int x = column(t.left - margin); x < column(t.right + margin); ++x) {
            const bool inside = x >= column(t.left) && x < column(t.right) && y >= row(t.top) && y < row(t.bottom);
            const int picked = shot.picks(x, y, pick) ? 1 : 0;
            (inside ? count.inside : count.around) += picked;
            ++(inside ? count.insideOf : count.aroundOf);
        }
    }
    return count;
}

bool lightGround(int r, int g, int b) { return std::min({r, g, b}) > 150; }
bool darkInk(int r, int g, int b) { return std::max({r, g, b}) < 100; }

}  // namespace

// The earth's chapter opens with its title over the planet's white clouds, drawn in white without a shadow: "Chapter
// 11" in the medium font and "Earth" in the large one. The letters of both fonts carry a dark rim of their own,
// which shows on the white round them.
TEST_F(Pictures, TheChaptersTitleReadsOnTheEarthsWhiteClouds)
{
    constexpr int kEarthWave = 104;
    constexpr int kTitleShown = 312;
    const std::filesystem::path texts = folder.path / "earth-title.txt";
    const Shot shot(pictureInWave(kEarthWave, kTitleShown, "earth-title",
                                  {"--text-rects-at", std::to_string(kTitleShown), texts.string()}));
    const std::vector<ShownText> shown = shownTexts(texts);
    for (const char* title : {"Chapter 11", "Earth"}) {
        SCOPED_TRACE(title);
        const auto t = std::find_if(shown.begin(), shown.end(), [&](const ShownText& s) { return s.text == title; });
        ASSERT_NE(t, shown.end()) << "the title is not shown";
        const BoxCount light = countInAndAround(shot, *t, 4, lightGround);
        ASSERT_GT(light.around * 2, light.aroundOf) << "the title does not stand on the white clouds";
        const BoxCount dark = countInAndAround(shot, *t, 4, darkInk);
        EXPECT_GT(dark.inside * 20, dark.insideOf) << "no dark rim round the white letters";
    }
}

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
    const std::string bmp = pictureInWave(kMetalChickens, kRowsInPlace, "chicken-wings");
    EXPECT_GT(countIn(bmp, featherWhite, 0.1, 0.75, 0.25, 0.6), 5000u) << "no wings beside the chickens";
}

TEST_F(Pictures, ABarrierSpheresShellCracksAsItIsHurt)
{
    // Wave 89 sets a barrier sphere at the middle of each group of pilots; the ship's bullets, at five times their
    // damage, bring some to their last damage stage by frame 760 while others are still whole. Round a sphere's
    // middle its pale glass shell fills the view: a whole one shows no dark there, one at its last stage the dark of
    // its cracks.
    constexpr int kSpheres = 88;
    const std::vector<int> frames = {760, 770, 780};
    turnOnDebugFeatures();
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + "125 move 400 100\n" + kSkipTheStory);
    script.key(200, kSpace, true);
    std::vector<std::string> more =
        {"--start-wave", std::to_string(kSpheres), "--console-command-at", "210", "god", "--console-command-at", "210",
         "damage 5"};
    const auto pictures = [&](int frame) { return folder.path / ("pictures-" + std::to_string(frame)); };
    for (int frame : frames) {
        more.insert(more.end(), {"--pictures-at", std::to_string(frame), pictures(frame).string()});
    }
    const int status = runScript(script.str(), frames.back() + 1, "barrier-sphere", frames, "0.04", more);
    ASSERT_TRUE(WIFEXITED(status)) << log();
    const auto dark = [](int r, int g, int b) { return std::max({r, g, b}) < 70; };
    // The dark pixels round the middle of each whole sphere and each at its last stage; a chicken flying over a
    // sphere darkens it too, so the middles of the two lists are compared.
    std::vector<size_t> whole;
    std::vector<size_t> cracked;
    for (int frame : frames) {
        const Shot shot(readFile(screenshot("barrier-sphere", frame)));
        const DrawnFrame drawn = drawnIn(pictures(frame));
        ASSERT_GT(shot.width, 0) << frame;
        ASSERT_GT(drawn.width, 0) << frame;
        for (const Drawn& d : drawn.objects) {
            if (d.kind != "BarrierSphere" || (d.picture != "barrierSphere:0" && d.picture != "barrierSphere:2")) {
                continue;
            }
            // Within 7 units of the middle, inside the shell's edge 10 units out.
            constexpr float kLook = 7;
            size_t count = 0;
            for (float y = d.y() - kLook; y <= d.y() + kLook; y += 0.5f) {
                for (float x = d.x() - kLook; x <= d.x() + kLook; x += 0.5f) {
                    const float dx = x - d.x();
                    const float dy = y - d.y();
                    count += dx * dx + dy * dy <= kLook * kLook &&
                             shot.picks(static_cast<int>(x * shot.width / drawn.width),
                                        static_cast<int>((drawn.height - y) * shot.height / drawn.height), dark);
                }
            }
            (d.picture == "barrierSphere:0" ? whole : cracked).push_back(count);
        }
    }
    ASSERT_FALSE(whole.empty() || cracked.empty()) << whole.size() << " whole and " << cracked.size() << " cracked";
    const auto middle = [](std::vector<size_t> counts) {
        std::nth_element(counts.begin(), counts.begin() + counts.size() / 2, counts.end());
        return counts[counts.size() / 2];
    };
    EXPECT_GT(middle(cracked), 3 * middle(whole) + 20) << "the last stage's cracks do not show";
}

TEST_F(Pictures, TheEmperorHenWearsItsApronOnItsBelly)
{
    // The emperor hen of wave 49 has risen into the view by frame 700. Its apron, tinted a dark red, is worn over its
    // body below the face: the lower half of the body shows the apron's dark red, and nothing of it stands above
    // the body's top, where a dark block would read as a hat.
    constexpr int kEmperor = 49;
    constexpr int kInView = 700;
    const std::filesystem::path list = folder.path / "emperor-pictures.txt";
    const std::string bmp =
        pictureInWave(kEmperor, kInView, "emperor", {"--pictures-at", std::to_string(kInView), list.string()});
    const DrawnFrame drawn = drawnIn(list);
    const auto body = std::find_if(drawn.objects.begin(), drawn.objects.end(),
                                   [](const Drawn& d) { return d.picture.starts_with("henperorBody:"); });
    ASSERT_NE(body, drawn.objects.end()) << "no emperor hen in the view";
    const auto apronRed = [](int r, int g, int b) { return r >= 12 && r <= 90 && g < 20 && b < 25 && r > g + 8; };
    // The middle half of the body's width, as shares of the screenshot (rows counted from the top).
    const double left = (body->left + (body->right - body->left) / 4) / drawn.width;
    const double right = (body->right - (body->right - body->left) / 4) / drawn.width;
    const auto row = [&](float y) { return 1 - y / drawn.height; };
    const size_t onTheBelly = countIn(bmp, apronRed, left, right, row(body->y()), row(body->bottom));
    const size_t overTheHead = countIn(bmp, apronRed, left, right, row(body->top + 40), row(body->top));
    EXPECT_GT(onTheBelly, 300u) << "no apron on the belly";
    EXPECT_LT(overTheHead, 20u) << "the apron stands above the head";
}

TEST_F(Pictures, TheBubblesOfAnUnderwaterBurstShowNoGridOfStraightLines)
{
    // The jellyfish boss of wave 39, shot down by an invulnerable ship armed late (as in the boss fights), bursts
    // into a hundred air bubbles, up to twenty times the smallest bubble, that cover the view for seconds. Round
    // bubbles leave the cloud with hardly a long straight dark line; bubbles whose square outline shows draw a grid
    // of them, dozens of stretches in each frame of the thick cloud.
    constexpr int kJellyfishBoss = 39;
    constexpr int kArmed = 1500;
    constexpr int kFirst = 1650;
    constexpr int kLast = 1950;
    constexpr int kEvery = 25;
    // A frame that lists this many bubbles shows the burst's cloud.
    constexpr int kCloud = 60;
    turnOnDebugFeaturesAtFullSize();
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
    script.fireHeld(200, kLast);
    // The ship sways up and down on the left, firing to the right at the boss.
    std::string sway;
    for (int frame = 210; frame < kLast; frame += 30) {
        sway += std::to_string(frame) + " move 120 180\n" + std::to_string(frame + 15) + " move 120 330\n";
    }
    script.raw(sway);
    std::vector<std::string> more = {"--start-wave", std::to_string(kJellyfishBoss), "--console-command-at", "210",
                                     "god"};
    for (const char* command : {"damage 20", "weapon 10 20"}) {
        more.insert(more.end(), {"--console-command-at", std::to_string(kArmed), command});
    }
    const auto pictures = [&](int frame) { return folder.path / ("pictures-" + std::to_string(frame)); };
    std::vector<int> frames;
    for (int frame = kFirst; frame <= kLast; frame += kEvery) {
        frames.push_back(frame);
        more.insert(more.end(), {"--pictures-at", std::to_string(frame), pictures(frame).string()});
    }
    const int status = runScript(script.str(), kLast + 1, "bubble-burst", frames, "0.04", more);
    ASSERT_TRUE(WIFEXITED(status)) << log();
    int cloudFrames = 0;
    int stretches = 0;
    std::string perFrame;
    for (int frame : frames) {
        const DrawnFrame drawn = drawnIn(pictures(frame));
        ASSERT_GT(drawn.width, 0) << frame;
        const auto bubbles = std::count_if(drawn.objects.begin(), drawn.objects.end(),
                                           [](const Drawn& d) { return d.picture.starts_with("airBubble:"); });
        if (bubbles < kCloud) {
            continue;
        }
        const Shot shot(readFile(screenshot("bubble-burst", frame)));
        ASSERT_GT(shot.width, 0) << frame;
        // A line is about one texel of the picture wide, a pixel or two at the bubbles' sizes; it is looked
        // for 6 pixels to either side, at a dip of 12 of the 765 steps of brightness, over 50 pixels.
        const int found = straightDarkStretches(shot, true, 6, 12, 50) + straightDarkStretches(shot, false, 6, 12, 50);
        ++cloudFrames;
        stretches += found;
        perFrame += " " + std::to_string(frame) + ":" + std::to_string(found);
    }
    ASSERT_GE(cloudFrames, 3) << "the boss's burst was not seen";
    EXPECT_LT(stretches, 5 * cloudFrames) << "straight dark lines in the bubble cloud (frame:stretches)" << perFrame;
}

// Pictures repeated along a strip or round a ring are drawn whole in the game's own pictures: a ship's beam weapon
// lays one unbroken beam from its nose up to the screen's edge, a ring of stripes or a force field shows no gap
// along its circle, and a fence's warning beam reaches from one of its balls to the other. Each picture repeats
// every few hundred units, so a repeat drawn with an empty stretch after it leaves gaps as long as the pieces.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "DrawnPictures.h"
#include "GameScript.h"
#include "Shot.h"
#include "ShownTexts.h"

// Named, as the whole-program tests are compiled together.
namespace repeated_strips {

using Pick = std::function<bool(int r, int g, int b)>;

// The frames (0.04 s each) in which the beams are looked at: the ship has fired for a few seconds and the first
// enemies have not come yet, so that every beam reaches the top edge.
const std::vector<int> kBeamShots = {320, 330, 340, 350, 360};

// A beam weapon of the ship (the test command's kind and level) and the colour of its beam.
struct Beam {
    const char* name;
    const char* weapon;
    Pick colour;
};

void PrintTo(const Beam& beam, std::ostream* out) { *out << beam.name; }

const Beam kBeams[] = {
    {"Lightning", "weapon 4 3", [](int r, int g, int b) { return b > 150 && b > r + 30 && g > 100; }},
    {"CrazyBeam", "weapon 9 3", [](int r, int g, int b) { return r > 150 && g > 70 && b < 90 && r > b + 100; }},
    {"Plasma", "weapon 5 3", [](int r, int g, int b) { return r > 150 && b > 100 && g < r - 60; }},
};

// The ship's green paint.
bool greenPaint(int r, int g, int b) { return g > 120 && g > r + 40 && g > b + 40; }

class RepeatedStrips : public ProgramTest {
protected:
    RepeatedStrips() { smallWindow = false; }

    // From a fresh user folder into the first wave, the pointer (which the ship follows) low in the middle, fire held
    // from frame 200; the console commands are given once the ship is in.
    std::vector<std::string> commandsAt(int frame, const std::vector<std::string>& commands) const
    {
        std::vector<std::string> more;
        for (const std::string& command : commands) {
            more.insert(more.end(), {"--console-command-at", std::to_string(frame), command});
        }
        return more;
    }
};

class ShipBeam : public RepeatedStrips, public ::testing::WithParamInterface<Beam> {};

// The rows (from the top) of the ship's nose: the topmost green paint in the middle columns, or -1.
int noseRow(const Shot& shot, int left, int right)
{
    for (int y = 0; y < shot.height; ++y) {
        if (shot.rowPicks(y, left, right, greenPaint)) {
            return y;
        }
    }
    return -1;
}

TEST_P(ShipBeam, ReachesUnbrokenFromTheNoseToTheTopEdge)
{
    const Beam& beam = GetParam();
    turnOnDebugFeatures();
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + "125 move 400 60\n" + kSkipTheStory);
    script.key(200, kSpace, true);
    const std::string prefix = std::string("beam-") + beam.name;
    std::vector<std::string> more = commandsAt(252, {beam.weapon});
    const auto texts = [&](int frame) { return folder.path / ("texts-" + std::to_string(frame) + ".txt"); };
    for (int frame : kBeamShots) {
        more.insert(more.end(), {"--text-rects-at", std::to_string(frame), texts(frame).string()});
    }
    const int status = runScript(script.str(), kBeamShots.back() + 1, prefix, kBeamShots, "0.04", more);
    ASSERT_TRUE(WIFEXITED(status)) << log();
    ASSERT_NE(log().find("> " + std::string(beam.weapon) + ": 1 players."), std::string::npos) << log();
    for (int frame : kBeamShots) {
        const Shot shot(readFile(screenshot(prefix, frame)));
        ASSERT_GT(shot.width, 0) << frame;
        // The ship stands in the middle; its beam sways a little either way.
        const int left = shot.width * 2 / 5;
        const int right = shot.width * 3 / 5;
        const int nose = noseRow(shot, left, right);
        ASSERT_GT(nose, shot.height / 2) << "the ship is not low on the screen in frame " << frame;
        // The chapter's title is drawn over the game, and over the beam: its rows break nothing.
        const std::vector<ShownText> shown = shownTexts(texts(frame));
        const auto underText = [&](int y) {
            const float units = 480 - static_cast<float>(y) * 480 / static_cast<float>(shot.height);
            return std::any_of(shown.begin(), shown.end(), [&](const ShownText& t) {
                return t.bottom <= units && units <= t.top && t.left < 480 && t.right > 320;
            });
        };
        int longestGap = 0;
        int gap = 0;
        int lowestLit = -1;
        for (int y = 0; y < nose; ++y) {
            if (underText(y)) {
                continue;
            }
            if (shot.rowPicks(y, left, right, beam.colour)) {
                longestGap = std::max(longestGap, gap);
                gap = 0;
                lowestLit = y;
            } else {
                ++gap;
            }
        }
        // The top rows hold the beam, every stretch of rows on the way down holds some of it, and its last rows
        // reach the nose (the flare at the muzzle lies over its very end).
        EXPECT_TRUE(shot.rowPicks(2, left, right, beam.colour)) << "short of the top edge in frame " << frame;
        EXPECT_LT(longestGap, shot.height / 40) << "the beam breaks in frame " << frame;
        EXPECT_GT(lowestLit, nose - shot.height / 12) << "the beam stops short of the nose in frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, ShipBeam, ::testing::ValuesIn(kBeams),
                         [](const auto& info) { return std::string(info.param.name); });

// A ring drawn in a wave: the object drawing it, the frames it is looked for in (every `every` frames), the colour of
// its stripes, where the ship waits (it follows the pointer; virtual screen, origin bottom left), the part of the
// circle that nothing covers there (angles in degrees, counterclockwise from the right), and the radius (units)
// beyond which a ring that fades as it spreads is too faint to look at (0: one that does not fade).
struct Ring {
    const char* name;
    int wave;
    int firstFrame;
    int lastFrame;
    int every;
    const char* kind;
    Pick colour;
    int pointerX;
    int pointerY;
    double fromAngle;
    double toAngle;
    double fadedBeyond;
};

void PrintTo(const Ring& ring, std::ostream* out) { *out << ring.name; }

// The frames between the first and the last looked at, in a run looked at in several.
constexpr int kFramesEvery = 25;

const Ring kRings[] = {
    // The two "DANGER ZONE!" rings of wave 6 at the screen's sides, the orange of their stripes; the ship waits
    // between them.
    {"DangerZone", 5, 375, 450, kFramesEvery, "WarningStrip",
     [](int r, int g, int b) { return r > 150 && g < 120 && b < 80; }, 400, 100, 0, 360, 0},
    // The crab's gold force field round its body, which it raises now and then: the part below the crab, the ship up
    // on the right.
    {"CrabForceField", 99, 550, 1450, kFramesEvery, "BulletForceFieldGold",
     [](int r, int g, int b) { return r > 150 && g > 100 && b < 140 && r > b + 60; }, 600, 360, 200, 340, 0},
    // The orange ring a bomb of wave 19 spreads over a second as it blows up, its picture repeated six times round,
    // looked at five times in its life while it is bright (it reaches 200 units, fading); the ship shoots from below.
    {"BombBurst", 18, 300, 1000, 5, "BurstEffect", [](int r, int g, int b) { return r > 150 && b < 90 && r > g + 40; },
     400, 100, 0, 360, 120},
};

class RingOfStripes : public RepeatedStrips, public ::testing::WithParamInterface<Ring> {};

// The ring's middle (units of the virtual screen), which holds its caption in its colour.
constexpr double kMiddle = 80;

// A ring's circle in a screenshot: its centre comes from the picture list, whose box round the ring is at least as
// wide as the ring (virtual units); its radius from the pixels.
class CircleInShot {
public:
    CircleInShot(const Shot& shot, const DrawnFrame& drawn, const Drawn& ring, const Ring& kind)
        : shot(shot), drawn(drawn), ring(ring), kind(kind)
    {}

    // The radius of the ring's outer edge now: the median, over the angles whose ray lies wholly on the screen, of
    // the outermost stripe colour outside the middle, where a ring's caption stands.
    double drawnRadius() const
    {
        std::vector<double> outermost;
        for (double angle = kind.fromAngle; angle <= kind.toAngle; angle += 1) {
            if (!inside(angle, outerBox() * 1.05)) {
                continue;
            }
            for (double r = outerBox() * 1.05; r > kMiddle; r -= 1) {
                if (lit(angle, r)) {
                    outermost.push_back(r);
                    break;
                }
            }
        }
        if (outermost.empty()) {
            return 0;
        }
        std::nth_element(outermost.begin(), outermost.begin() + outermost.size() / 2, outermost.end());
        return outermost[outermost.size() / 2];
    }

    // The longest stretch along the circle (units of the virtual screen, at the radius) in which the band round the
    // radius shows none of the stripes' colour, counting only angles whose band lies wholly on the screen; and the
    // length of the circle looked at.
    std::pair<double, double> longestGapAndLooked(double radius, double band) const
    {
        const double step = radius * std::numbers::pi / 180;
        double longest = 0;
        double gap = 0;
        double looked = 0;
        for (double angle = kind.fromAngle; angle <= kind.toAngle; angle += 1) {
            bool onScreen = true;
            bool shows = false;
            for (double r = radius - band; r <= radius + band; r += 1) {
                onScreen = onScreen && inside(angle, r);
                shows = shows || lit(angle, r);
            }
            if (!onScreen) {
                gap = 0;
                continue;
            }
            looked += step;
            gap = shows ? 0 : gap + step;
            longest = std::max(longest, gap);
        }
        return {longest, looked};
    }

private:
    double outerBox() const { return (ring.right - ring.left) / 2; }
    std::pair<int, int> pixel(double angle, double r) const
    {
        const double a = angle * std::numbers::pi / 180;
        return {static_cast<int>(std::lround((ring.x() + r * std::cos(a)) * shot.width / drawn.width)),
                static_cast<int>(
                    std::lround((drawn.height - (ring.y() + r * std::sin(a))) * shot.height / drawn.height))};
    }
    bool inside(double angle, double r) const
    {
        const auto [x, y] = pixel(angle, r);
        return x >= 0 && y >= 0 && x < shot.width && y < shot.height;
    }
    bool lit(double angle, double r) const
    {
        const auto [x, y] = pixel(angle, r);
        return shot.picks(x, y, kind.colour);
    }

    const Shot& shot;
    const DrawnFrame& drawn;
    const Drawn& ring;
    const Ring& kind;
};

// Half the width of the band looked in round the drawn radius, and the longest stretch without the stripes' colour
// that a whole ring shows (a dark stripe, or a star's glow over it), both in units of the virtual screen.
constexpr double kBand = 40;
constexpr double kLongestDarkStretch = 24;

TEST_P(RingOfStripes, ShowsNoGapRoundItsCircle)
{
    const Ring& ring = GetParam();
    turnOnDebugFeatures();
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + "125 move " + std::to_string(ring.pointerX) + " " +
               std::to_string(ring.pointerY) + "\n" + kSkipTheStory);
    // Fire held, let go for two frames in every twenty, brings the ship in and skips the story scenes before the
    // wave.
    script.fireHeld(200, ring.lastFrame);
    const std::string prefix = std::string("ring-") + ring.name;
    const auto pictures = [&](int frame) { return folder.path / ("pictures-" + std::to_string(frame)); };
    std::vector<int> frames;
    std::vector<std::string> more = commandsAt(210, {"god"});
    more.insert(more.end(), {"--start-wave", std::to_string(ring.wave)});
    for (int frame = ring.firstFrame; frame <= ring.lastFrame; frame += ring.every) {
        frames.push_back(frame);
        more.insert(more.end(), {"--pictures-at", std::to_string(frame), pictures(frame).string()});
    }
    const int status = runScript(script.str(), ring.lastFrame + 1, prefix, frames, "0.04", more);
    ASSERT_TRUE(WIFEXITED(status)) << log();
    int ringsSeen = 0;
    for (int frame : frames) {
        const Shot shot(readFile(screenshot(prefix, frame)));
        const DrawnFrame drawn = drawnIn(pictures(frame));
        ASSERT_GT(shot.width, 0) << frame;
        ASSERT_GT(drawn.width, 0) << frame;
        for (const Drawn& d : drawn.objects) {
            if (d.kind != ring.kind) {
                continue;
            }
            if (ring.fadedBeyond > 0 && (d.right - d.left) / 2 > ring.fadedBeyond) {
                continue;
            }
            const CircleInShot circle(shot, drawn, d, ring);
            const double radius = circle.drawnRadius() - kBand / 2;
            const auto [gap, looked] = circle.longestGapAndLooked(radius, kBand);
            // A ring still small, fading in or out, or mostly off the screen (less than a radian of it in view) shows too
            // little of itself.
            if (radius < kBand || looked < radius) {
                continue;
            }
            ++ringsSeen;
            EXPECT_LT(gap, kLongestDarkStretch)
                << "the ring at " << d.x() << ", " << d.y() << " (radius " << radius << ") breaks in frame " << frame;
        }
    }
    EXPECT_GT(ringsSeen, 0) << "no " << ring.kind << " drawn whole enough to look at";
}

INSTANTIATE_TEST_SUITE_P(Waves, RingOfStripes, ::testing::ValuesIn(kRings),
                         [](const auto& info) { return std::string(info.param.name); });

// A fence's warning beam is magenta, laid from one of the fence's glowing cyan balls to the next.
bool warningMagenta(int r, int g, int b) { return r > 150 && b > 100 && g < 80; }
bool fenceBall(int r, int g, int b) { return b > 180 && g > 150 && r < 170; }

// A run of touching pixels of one colour: how many, the leftmost and the rightmost of them, and its top and bottom
// rows.
struct Patch {
    int pixels = 0;
    std::pair<int, int> leftmost{std::numeric_limits<int>::max(), 0};
    std::pair<int, int> rightmost{std::numeric_limits<int>::min(), 0};
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
};

// The patches of touching pixels (eight neighbours) of the colour in the screenshot.
std::vector<Patch> patchesOf(const Shot& shot, const Pick& pick)
{
    std::vector<char> seen(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height), 0);
    const auto index = [&](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(shot.width) + x; };
    std::vector<Patch> patches;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (seen[index(x, y)] || !shot.picks(x, y, pick)) {
                continue;
            }
            Patch patch;
            std::vector<std::pair<int, int>> open = {{x, y}};
            seen[index(x, y)] = 1;
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                ++patch.pixels;
                patch.leftmost = std::min(patch.leftmost, std::pair(px, py));
                patch.rightmost = std::max(patch.rightmost, std::pair(px, py));
                patch.top = std::min(patch.top, py);
                patch.bottom = std::max(patch.bottom, py);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx;
                        const int ny = py + dy;
                        if (nx >= 0 && ny >= 0 && nx < shot.width && ny < shot.height && !seen[index(nx, ny)] &&
                            shot.picks(nx, ny, pick)) {
                            seen[index(nx, ny)] = 1;
                            open.emplace_back(nx, ny);
                        }
                    }
                }
            }
            patches.push_back(patch);
        }
    }
    return patches;
}

// Whether a pixel of the colour lies within `reach` pixels of the point.
bool near(const Shot& shot, const Pick& pick, std::pair<int, int> at, int reach)
{
    for (int y = at.second - reach; y <= at.second + reach; ++y) {
        if (shot.rowPicks(y, at.first - reach, at.first + reach, pick)) {
            return true;
        }
    }
    return false;
}

// Wave 17's fences: every warning beam drawn whole on the screen reaches from ball to ball.
TEST_F(RepeatedStrips, AFencesWarningBeamReachesFromBallToBall)
{
    constexpr int kFirst = 700;
    constexpr int kLast = 900;
    turnOnDebugFeatures();
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
    script.fireHeld(200, kLast);
    std::vector<int> frames;
    for (int frame = kFirst; frame <= kLast; frame += kFramesEvery) {
        frames.push_back(frame);
    }
    std::vector<std::string> more = commandsAt(210, {"god"});
    more.insert(more.end(), {"--start-wave", "16"});
    const int status = runScript(script.str(), kLast + 1, "fence", frames, "0.04", more);
    ASSERT_TRUE(WIFEXITED(status)) << log();
    int beams = 0;
    for (int frame : frames) {
        const Shot shot(readFile(screenshot("fence", frame)));
        ASSERT_GT(shot.width, 0) << frame;
        // A beam is a long bar; a ball covers a beam's end by a few pixels, and a beam that runs off the screen
        // (whose ball is out of it) is not looked at.
        const int reach = shot.height / 40;
        for (const Patch& beam : patchesOf(shot, warningMagenta)) {
            const bool atTheEdge = beam.leftmost.first < reach || beam.rightmost.first >= shot.width - reach ||
                                   beam.top < reach || beam.bottom >= shot.height - reach;
            if (beam.pixels < shot.width / 2 || atTheEdge) {
                continue;
            }
            ++beams;
            for (const std::pair<int, int>& end : {beam.leftmost, beam.rightmost}) {
                EXPECT_TRUE(near(shot, fenceBall, end, reach))
                    << "the beam ending at " << end.first << ", " << end.second << " in frame " << frame
                    << " stops short of its ball";
            }
        }
    }
    EXPECT_GT(beams, 0) << "no warning beam drawn";
}

}  // namespace repeated_strips

// The level planets flown by the real program and looked at: the level's scenery slides across the view as the
// camera flies along the rail, and an obstacle's picture is drawn where its collision circle stands.
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "GameScript.h"
#include "ProgramFixture.h"
#include "Shot.h"

namespace {

// The move that carries most of what changed between two pictures: the share of the picture (every second row and
// column of its inner part, a margin of the reach all round) whose pixel changed and is found again, moved by (dx,
// dy), in the later picture.
struct Shift {
    int dx = 0;
    int dy = 0;
    double carried = 0;
};

// The move of at most `reach` pixels either way (not none) that carries the most changed pixels.
Shift carryingShift(const Shot& earlier, const Shot& later, int reach)
{
    constexpr int kChanged = 60;
    constexpr int kFound = 20;
    std::vector<std::pair<int, int>> changed;
    size_t looked = 0;
    for (int y = reach; y < earlier.height - reach; y += 2) {
        for (int x = reach; x < earlier.width - reach; x += 2) {
            ++looked;
            if (std::abs(earlier.brightness(x, y) - later.brightness(x, y)) > kChanged) {
                changed.emplace_back(x, y);
            }
        }
    }
    Shift best;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            size_t found = 0;
            for (const auto& [x, y] : changed) {
                found += std::abs(earlier.brightness(x, y) - later.brightness(x + dx, y + dy)) < kFound ? 1 : 0;
            }
            const double carried = looked ? double(found) / double(looked) : 0;
            if (carried > best.carried) {
                best = {dx, dy, carried};
            }
        }
    }
    return best;
}

class LevelMotion : public ProgramTest {
protected:
    // A game started at the wave, the ship made invulnerable and left where the pointer stands; screenshots of the
    // listed frames (0.04 s each).
    void flyWave(int wave, const std::string& prefix, const std::vector<int>& shots,
                 const std::vector<std::string>& more = {})
    {
        turnOnDebugFeatures();
        Script script;
        script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
        std::vector<std::string> arguments = {"--start-wave", std::to_string(wave), "--console-command-at", "200",
                                              "god"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const int status = runScript(script.str(), shots.back() + 1, prefix, shots, "0.04", arguments);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(log().find("Wave " + std::to_string(wave) + " begins"), std::string::npos);
    }
};

class LevelScenery : public LevelMotion, public ::testing::WithParamInterface<int> {};

}  // namespace

// Mid-wave on the planets whose camera flies to the right, two pictures 0.8 s apart: a good part of what changed
// between them is the scenery, carried to the left as one piece by the camera's travel, whatever the enemies and the
// ship do. Scenery that stood still would leave only the enemies' and the ship's own moves.
TEST_P(LevelScenery, TheSceneryMovesAcrossTheViewAsTheCameraFlies)
{
    const int wave = GetParam();
    constexpr int kFirst = 700;
    constexpr int kSecond = 720;
    const std::string prefix = "scenery-" + std::to_string(wave);
    flyWave(wave, prefix, {kFirst, kSecond});
    const Shot earlier(readFile(screenshot(prefix, kFirst)));
    const Shot later(readFile(screenshot(prefix, kSecond)));
    ASSERT_TRUE(earlier.read() && later.read());
    const Shift shift = carryingShift(earlier, later, earlier.width * 3 / 40);
    EXPECT_LE(shift.dx, -5) << "dy " << shift.dy << " carried " << shift.carried;
    EXPECT_GT(shift.carried, 0.035) << "dx " << shift.dx << " dy " << shift.dy;
}

INSTANTIATE_TEST_SUITE_P(Planets, LevelScenery, ::testing::Values(36, 52, 73));

namespace {

// A circle the debug drawing draws around a collision circle: its centre and radius in pixels, and the share of the
// points on it that the drawing covers.
struct Ring {
    int x = 0;
    int y = 0;
    int radius = 0;
    double covered = 0;
};

// The debug drawing draws a collision circle that hurts in red (every second frame yellow) and one that does not in
// green; an obstacle is listed for the ships and for the enemies, so it gets both.
bool ringPaint(int r, int g, int b) { return (r > 150 && g < 60 && b < 60) || (g > 150 && r < 130 && b < 60); }

// The best covered ring of a radius from `smallest` to `largest` pixels in the picture.
Ring findRing(const Shot& shot, int smallest, int largest)
{
    constexpr int kPoints = 48;
    Ring best;
    for (int radius = smallest; radius <= largest; ++radius) {
        for (int y = radius; y < shot.height - radius; ++y) {
            for (int x = radius; x < shot.width - radius; ++x) {
                int hits = 0;
                for (int k = 0; k < kPoints && (k - hits) * 4 < kPoints; ++k) {
                    const double angle = 2 * M_PI * k / kPoints;
                    const int px = x + static_cast<int>(std::lround(radius * std::cos(angle)));
                    const int py = y + static_cast<int>(std::lround(radius * std::sin(angle)));
                    hits += shot.picks(px, py, ringPaint) ? 1 : 0;
                }
                const double covered = double(hits) / kPoints;
                if (covered > best.covered) {
                    best = {x, y, radius, covered};
                }
            }
        }
    }
    return best;
}

// The share of the pixels within the ring, well inside its line, that the colour test picks.
template <class Pick>
double shareInside(const Shot& shot, const Ring& ring, Pick pick)
{
    const int inner = ring.radius * 3 / 4;
    size_t picked = 0;
    size_t all = 0;
    for (int y = ring.y - inner; y <= ring.y + inner; ++y) {
        for (int x = ring.x - inner; x <= ring.x + inner; ++x) {
            if ((x - ring.x) * (x - ring.x) + (y - ring.y) * (y - ring.y) <= inner * inner) {
                picked += shot.picks(x, y, pick) ? 1 : 0;
                ++all;
            }
        }
    }
    return all ? double(picked) / double(all) : 0;
}

// The storm's ice blocks are pale blue.
bool iceBlock(int r, int g, int b) { return b > 220 && g > 190 && r > 130 && b > r + 25; }

}  // namespace

// The storm planet's fourth wave brings an ice block in from the upper right, which the rail carries across the
// view: with the debug drawing on, its collision circle is drawn, and its picture fills the circle as it moves.
TEST_F(LevelMotion, AnObstaclesPictureIsDrawnWhereItsCollisionCircleIs)
{
    constexpr int kComing = 680;
    constexpr int kCrossing = 720;
    flyWave(74, "obstacle", {kComing, kCrossing}, {"--console-command-at", "100", "debug 256"});
    Ring rings[2];
    int width = 0;
    for (int i = 0; i < 2; ++i) {
        const int frame = i == 0 ? kComing : kCrossing;
        SCOPED_TRACE(frame);
        const Shot shot(readFile(screenshot("obstacle", frame)));
        ASSERT_TRUE(shot.read());
        width = shot.width;
        rings[i] = findRing(shot, shot.width / 24, shot.width / 10);
        EXPECT_GT(rings[i].covered, 0.75) << rings[i].x << "," << rings[i].y << " r " << rings[i].radius;
        EXPECT_GT(shareInside(shot, rings[i], iceBlock), 0.6) << rings[i].x << "," << rings[i].y;
    }
    // The circle moved on with the rail in between, a tenth of the view's width or more.
    EXPECT_GT(std::hypot(rings[0].x - rings[1].x, rings[0].y - rings[1].y), width / 10.0);
}

// The level planets flown by the real program and looked at: the level's scenery slides across the view as the
// camera flies along the rail, an obstacle's picture is drawn where its collision circle stands and comes whole into
// the view, and the ring of a ship that comes in is drawn whole round it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "DrawnPictures.h"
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
    // listed frames (0.04 s each), the last of which ends the run; the wave has begun by then.
    void flyWave(int wave, const std::string& prefix, const std::vector<int>& shots,
                 const std::vector<std::string>& more = {})
    {
        startWave(wave, prefix, shots, more);
        EXPECT_NE(log().find("Wave " + std::to_string(wave) + " begins"), std::string::npos);
    }

    // The same up to the last shot, whether the wave has begun or not; the script's lines `then` are played after
    // those that start the game.
    void startWave(int wave, const std::string& prefix, const std::vector<int>& shots,
                   const std::vector<std::string>& more = {}, const std::string& then = "")
    {
        turnOnDebugFeatures();
        Script script;
        script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory + then);
        std::vector<std::string> arguments = {"--start-wave", std::to_string(wave), "--console-command-at", "200",
                                              "god"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const int status = runScript(script.str(), shots.back() + 1, prefix, shots, "0.04", arguments);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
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

// The best covered ring of a radius from `smallest` to `largest` pixels in the picture, drawn in the paint, of
// which at least a quarter of the points are in the mark's colours.
template <class Paint, class Mark>
Ring findRing(const Shot& shot, int smallest, int largest, Paint paint, Mark mark)
{
    constexpr int kPoints = 48;
    Ring best;
    for (int radius = smallest; radius <= largest; ++radius) {
        for (int y = radius; y < shot.height - radius; ++y) {
            for (int x = radius; x < shot.width - radius; ++x) {
                int hits = 0;
                int marked = 0;
                for (int k = 0; k < kPoints && (k - hits) * 4 < kPoints; ++k) {
                    const double angle = 2 * M_PI * k / kPoints;
                    const int px = x + static_cast<int>(std::lround(radius * std::cos(angle)));
                    const int py = y + static_cast<int>(std::lround(radius * std::sin(angle)));
                    hits += shot.picks(px, py, paint) ? 1 : 0;
                    marked += shot.picks(px, py, mark) ? 1 : 0;
                }
                const double covered = marked * 4 >= kPoints ? double(hits) / kPoints : 0;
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
// The enemies fly in front of it; it is looked at where none passes over it, coming in and at the far side.
TEST_F(LevelMotion, AnObstaclesPictureIsDrawnWhereItsCollisionCircleIs)
{
    constexpr int kComing = 620;
    constexpr int kCrossing = 760;
    flyWave(74, "obstacle", {kComing, kCrossing}, {"--console-command-at", "100", "debug 256"});
    Ring rings[2];
    int width = 0;
    for (int i = 0; i < 2; ++i) {
        const int frame = i == 0 ? kComing : kCrossing;
        SCOPED_TRACE(frame);
        const Shot shot(readFile(screenshot("obstacle", frame)));
        ASSERT_TRUE(shot.read());
        width = shot.width;
        rings[i] = findRing(shot, shot.width / 24, shot.width / 10, ringPaint, ringPaint);
        EXPECT_GT(rings[i].covered, 0.75) << rings[i].x << "," << rings[i].y << " r " << rings[i].radius;
        EXPECT_GT(shareInside(shot, rings[i], iceBlock), 0.6) << rings[i].x << "," << rings[i].y;
    }
    // The circle moved on with the rail in between, a tenth of the view's width or more.
    EXPECT_GT(std::hypot(rings[0].x - rings[1].x, rings[0].y - rings[1].y), width / 10.0);
}

// The ice block of the storm's fourth wave drifts through the rows of chickens that come in: drawn under the level's
// pictures that the ships and enemies pass (the rear layer), every chicken and the ship that crosses it shows in
// front of it, not hidden under it.
TEST_F(LevelMotion, TheShipsAndEnemiesPassInFrontOfAnObstacle)
{
    constexpr int kAmongTheChickens = 680;
    const std::filesystem::path list = folder.path / "behind-pictures.txt";
    flyWave(74, "behind", {kAmongTheChickens}, {"--pictures-at", std::to_string(kAmongTheChickens), list.string()});
    const std::vector<Drawn> drawn = drawnIn(list).objects;
    // The obstacle is the largest ice rock; the scenery's own ice rocks are smaller.
    const auto rockArea = [](const Drawn& d) {
        return d.picture.starts_with("iceRocks:") ? (d.right - d.left) * (d.top - d.bottom) : 0.0f;
    };
    const auto block = std::max_element(drawn.begin(), drawn.end(),
                                        [&](const Drawn& a, const Drawn& b) { return rockArea(a) < rockArea(b); });
    ASSERT_TRUE(block != drawn.end() && block->picture.starts_with("iceRocks:")) << "no ice block drawn";
    int over = 0;
    for (auto d = drawn.begin(); d != drawn.end(); ++d) {
        const bool passes = d->kind.starts_with("Chick") || d->picture.starts_with("spaceshipClassicPlain:");
        const bool overlaps =
            d->left < block->right && d->right > block->left && d->bottom < block->top && d->top > block->bottom;
        if (passes && overlaps) {
            ++over;
            EXPECT_GT(d - block, 0) << d->kind << " " << d->picture << " drawn under the ice block";
        }
    }
    EXPECT_GT(over, 0) << "nothing crossed the ice block";
}

namespace {

// The brightness each sixth of a ring round the screen's centre (0 to 60 degrees anticlockwise from the right,
// then on) gained between the two pictures: the count of the pixels, every second row and column from `inner` to
// `outer` pixels out, that are much brighter in the one than in the other.
std::vector<int> brightenedSixths(const Shot& lit, const Shot& unlit, int inner, int outer)
{
    constexpr int kBrighter = 90;
    std::vector<int> sixths(6, 0);
    const int cx = lit.width / 2;
    const int cy = lit.height / 2;
    for (int y = 0; y < lit.height; y += 2) {
        for (int x = 0; x < lit.width; x += 2) {
            const double r = std::hypot(x - cx, y - cy);
            if (r < inner || r > outer || lit.brightness(x, y) - unlit.brightness(x, y) <= kBrighter) {
                continue;
            }
            const double angle = std::atan2(cy - y, x - cx);
            sixths[static_cast<size_t>(std::fmod(angle + 2 * M_PI, 2 * M_PI) / (M_PI / 3)) % 6]++;
        }
    }
    return sixths;
}

}  // namespace

// A ship that comes in is invulnerable for a while and wears a ring for it, which at the end opens wide round the
// ship and fades. Flown into the middle of the dark cave, the ring is lit all round the ship, in every sixth of the
// circle alike, while it pulses and as it opens: a ring drawn in some sixths only would open into bright bands that
// sweep across the view, apart from the ship.
TEST_F(LevelMotion, TheShipsRingIsLitAllRoundAsItPulsesAndOpens)
{
    constexpr int kFirst = 240;
    constexpr int kLast = 258;
    // The ring is gone by then.
    constexpr int kGone = 266;
    std::vector<int> shots;
    for (int frame = kFirst; frame <= kLast; frame += 2) {
        shots.push_back(frame);
    }
    shots.push_back(kGone);
    // The ring is gone before the planet's opening ends and the wave begins.
    startWave(52, "ring", shots, {}, "205 move 400 240\n");
    const Shot unlit(readFile(screenshot("ring", kGone)));
    ASSERT_TRUE(unlit.read());
    std::vector<int> sixths(6, 0);
    for (int frame = kFirst; frame <= kLast; frame += 2) {
        const Shot lit(readFile(screenshot("ring", frame)));
        ASSERT_TRUE(lit.read()) << frame;
        const std::vector<int> more = brightenedSixths(lit, unlit, lit.height / 10, lit.height * 9 / 20);
        for (size_t i = 0; i < sixths.size(); ++i) {
            sixths[i] += more[i];
        }
    }
    // Below the ship the cave's plants pass by as well: each sixth is measured against the middle of them.
    std::vector<int> sorted = sixths;
    std::sort(sorted.begin(), sorted.end());
    const int middle = sorted[2];
    EXPECT_GT(middle, 1000);
    for (size_t i = 0; i < sixths.size(); ++i) {
        EXPECT_GT(sixths[i] * 2, middle) << "sixth " << i << " of " << testing::PrintToString(sixths);
    }
}

namespace {

// A wave that places an obstacle, and the radius of its collision circle in the level.
struct ObstaclePass {
    const char* level;
    int wave;
    int radius;
};

void PrintTo(const ObstaclePass& pass, std::ostream* out) { *out << pass.level << " wave " << pass.wave; }

class LevelObstacle : public LevelMotion, public ::testing::WithParamInterface<ObstaclePass> {};

// Of the two circles drawn round an obstacle, the one for the ships, which hurts them, is red in the even frames;
// the one for the enemies is green, as are the enemies' own.
bool hurtingPaint(int r, int g, int b) { return r > 150 && g < 60 && b < 60; }

// Lit enough to be told from the dark of the deep water, the cave and the storm's night sky.
bool litPaint(int r, int g, int b) { return r + g + b > 150; }

}  // namespace

// Each obstacle a level places is seen, not a sliver of it at an edge: at its closest the rail brings its collision
// circle (drawn by the debug drawing) whole into the view, and the obstacle's picture fills the circle, lit against
// the dark behind it.
TEST_P(LevelObstacle, EachObstacleComesWholeIntoTheViewAtItsClosest)
{
    const ObstaclePass& pass = GetParam();
    // The frames over which the rail carries the obstacle through the view.
    constexpr int kFrom = 420;
    constexpr int kTo = 860;
    constexpr int kEvery = 20;
    std::vector<int> shots;
    for (int frame = kFrom; frame <= kTo; frame += kEvery) {
        shots.push_back(frame);
    }
    const std::string prefix = std::string("obstacle-") + pass.level + "-" + std::to_string(pass.wave);
    flyWave(pass.wave, prefix, shots, {"--console-command-at", "100", "debug 256"});
    Ring closest;
    int closestFrame = 0;
    for (int frame : shots) {
        const Shot shot(readFile(screenshot(prefix, frame)));
        ASSERT_TRUE(shot.read()) << frame;
        // The view is 800 units wide; the camera's zoom makes the circle a little larger or smaller.
        const Ring ring = findRing(shot, pass.radius * shot.width * 4 / 5 / 800, pass.radius * shot.width * 5 / 4 / 800,
                                   ringPaint, hurtingPaint);
        if (ring.covered > closest.covered) {
            closest = ring;
            closestFrame = frame;
        }
    }
    SCOPED_TRACE(closestFrame);
    EXPECT_GT(closest.covered, 0.75) << closest.x << "," << closest.y << " r " << closest.radius;
    const Shot shot(readFile(screenshot(prefix, closestFrame)));
    EXPECT_GT(shareInside(shot, closest, litPaint), 0.6) << closest.x << "," << closest.y << " r " << closest.radius;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelObstacle,
    ::testing::Values(ObstaclePass{"water", 33, 70}, ObstaclePass{"water", 35, 70}, ObstaclePass{"water", 37, 70},
                      ObstaclePass{"cave", 53, 60}, ObstaclePass{"cave", 54, 60}, ObstaclePass{"cave", 55, 60},
                      ObstaclePass{"cave", 56, 60}, ObstaclePass{"cave", 57, 60}, ObstaclePass{"storm", 72, 50},
                      ObstaclePass{"storm", 74, 50}, ObstaclePass{"storm", 76, 50}, ObstaclePass{"storm", 78, 50}),
    [](const auto& info) { return std::string(info.param.level) + std::to_string(info.param.wave); });

namespace {

// A storm wave and the ice rocks it throws down through the view, one after another.
struct RockThrow {
    int wave;
    int rocks;
};

void PrintTo(const RockThrow& t, std::ostream* out) { *out << "storm wave " << t.wave; }

class StormRocks : public LevelMotion, public ::testing::WithParamInterface<RockThrow> {};

// The whole ice rocks the level threw that a frame's list draws with their middle over the view's width (the pieces
// of a broken one are smaller).
std::vector<Drawn> wholeRocks(const std::filesystem::path& list)
{
    std::vector<Drawn> rocks;
    const DrawnFrame drawn = drawnIn(list);
    for (const Drawn& d : drawn.objects) {
        if (d.kind == "IceRock" && d.right - d.left >= 70 && d.x() >= 0 && d.x() <= drawn.width) {
            rocks.push_back(d);
        }
    }
    return rocks;
}

}  // namespace

// The storm's later waves throw their ice rocks, a second and a half apart, from above the view; drifting right as
// they fall, each comes into the view and falls through it, none thrown where it passes the view's corner unseen. A
// rock is followed from list to list (a fifth of a second apart, in which it falls some 45 units and drifts 20 to
// the right); one found near no rock of the list before has just come in.
TEST_P(StormRocks, EveryIceRockTheWaveThrowsFallsThroughTheView)
{
    constexpr int kFirst = 500;
    constexpr int kLast = 850;
    constexpr int kEvery = 5;
    std::vector<std::string> more;
    const auto list = [&](int frame) { return folder.path / ("rocks-" + std::to_string(frame) + ".txt"); };
    for (int frame = kFirst; frame <= kLast; frame += kEvery) {
        more.insert(more.end(), {"--pictures-at", std::to_string(frame), list(frame).string()});
    }
    flyWave(GetParam().wave, "rocks", {kLast}, more);
    int cameIn = 0;
    std::vector<Drawn> before;
    for (int frame = kFirst; frame <= kLast; frame += kEvery) {
        const std::vector<Drawn> now = wholeRocks(list(frame));
        for (const Drawn& rock : now) {
            const bool followed = std::any_of(before.begin(), before.end(), [&](const Drawn& b) {
                return std::fabs(rock.x() - b.x()) < 70 && rock.y() - b.y() > -140 && rock.y() - b.y() < 20;
            });
            cameIn += followed ? 0 : 1;
        }
        before = now;
    }
    EXPECT_EQ(cameIn, GetParam().rocks);
}

INSTANTIATE_TEST_SUITE_P(Levels, StormRocks, ::testing::Values(RockThrow{74, 4}, RockThrow{76, 5}),
                         [](const auto& info) { return "storm" + std::to_string(info.param.wave); });

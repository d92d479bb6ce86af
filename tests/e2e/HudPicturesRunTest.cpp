// What the HUD and the gauges show as a player sees them in the pictures of a game: a bonus notice's label stands
// clear of the plate behind its player's score on a dark ground, the chaingun's health bar shortens as it is shot,
// and a satellite's ammunition gauge empties as it fires; a super missile flies nose first.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include "DrawnPictures.h"
#include "GameScript.h"
#include "InternetGameRun.h"
#include "ProgramFixture.h"
#include "Shot.h"
#include "ShownTexts.h"
#include "XDisplay.h"

namespace {

// The virtual screen's size; a screenshot of the default window is wider in pixels by the same factor both ways.
constexpr float kScreenW = 800;
constexpr float kScreenH = 480;

// How many pixels of the screenshot inside the box on the virtual screen (origin bottom left) the colour test picks.
template <class Pick>
size_t countInBox(const std::string& bmp, float left, float bottom, float right, float top, Pick pick)
{
    return countIn(bmp, pick, left / kScreenW, right / kScreenW, 1 - top / kScreenH, 1 - bottom / kScreenH);
}

// The first object the run listed whose class or picture starts with the text, if any.
std::optional<Drawn> listed(const std::filesystem::path& file, const std::string& start)
{
    for (const Drawn& d : drawnIn(file).objects) {
        if (d.kind.starts_with(start) || d.picture.starts_with(start)) {
            return d;
        }
    }
    return std::nullopt;
}

// The ink of a label drawn in half-transparent white over the dark sky: light grey, which the HUD's blue plate drawn
// over it would darken and tint.
bool labelInk(int r, int g, int b) { return std::min({r, g, b}) > 110; }

// The brightest ground a text's box shows along its line: in each 6-unit slice of the box the ground is the
// brightness (red, green and blue added up) that a tenth of the slice's pixels stay below, the letters and a star
// shining through taking fewer of them than that. Half-transparent white letters stand out only where that ground
// is dark.
int brightestGround(const std::string& bmp, const ShownText& t)
{
    const Shot shot(bmp);
    const float across = static_cast<float>(shot.width) / kScreenW;
    const float down = static_cast<float>(shot.height) / kScreenH;
    const auto top = static_cast<int>((kScreenH - t.top) * down);
    const auto bottom = static_cast<int>((kScreenH - t.bottom) * down);
    const int slice = std::max(1, static_cast<int>(6 * across));
    int brightest = 0;
    for (auto left = static_cast<int>(t.left * across); left + slice <= static_cast<int>(t.right * across);
         left += slice) {
        std::vector<int> pixels;
        for (int x = left; x < left + slice; ++x) {
            for (int y = top; y < bottom; ++y) {
                pixels.push_back(shot.brightness(x, y));
            }
        }
        std::nth_element(pixels.begin(), pixels.begin() + pixels.size() / 10, pixels.end());
        brightest = std::max(brightest, pixels[pixels.size() / 10]);
    }
    return brightest;
}

class HudPicturesRun : public ProgramTest {
protected:
    // Runs the script on a fixed step of 0.04 s from the wave (the debug features on, the test commands given),
    // listing the texts and pictures of each frame and keeping its screenshot.
    void play(const Script& script, int wave, const std::vector<int>& frames, const std::vector<std::string>& commands)
    {
        smallWindow = false;
        turnOnDebugFeatures();
        std::vector<std::string> more = {"--start-wave", std::to_string(wave)};
        for (const std::string& command : commands) {
            more.insert(more.end(), {"--console-command-at", "250", command});
        }
        for (int frame : frames) {
            more.insert(more.end(), {"--text-rects-at", std::to_string(frame), texts(frame).string(), "--pictures-at",
                                     std::to_string(frame), pictures(frame).string()});
        }
        const int status = runScript(script.str(), frames.back() + 1, prefix, frames, "0.04", more);
        ASSERT_TRUE(WIFEXITED(status)) << log();
        ASSERT_EQ(WEXITSTATUS(status), 0) << log();
    }

    std::filesystem::path texts(int frame) const { return folder.path / ("texts-" + std::to_string(frame) + ".txt"); }
    std::filesystem::path pictures(int frame) const
    {
        return folder.path / ("pictures-" + std::to_string(frame) + ".txt");
    }
    std::string picture(int frame) const { return readFile(screenshot(prefix, frame)); }

    // Into the first wave with fire held from frame 200 and the satellite fire (M) held from frame 300.
    static Script firingTheSatellite()
    {
        constexpr int kSatelliteFire = 50;
        Script script;
        script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory)
            .key(200, kSpace, true)
            .key(300, kSatelliteFire, true);
        return script;
    }

    std::string prefix = "hud-pictures";
};

}  // namespace

// A player whose bonus notice is looked at: player 1 alone, or player 2 of two at one machine.
struct NoticeCase {
    const char* name;
    bool twoPlayers;
};

class BonusNoticeRun : public HudPicturesRun, public ::testing::WithParamInterface<NoticeCase> {};

// The first notice stands 50 units below the top edge, under the plate that the HUD draws after it: its label
// ("Early bird", for the wave's first kill within seconds of its start) shows whole beside the score's plate in
// player 1's top-left corner and, in a game of two at one machine, in player 2's top-right corner, and lies on a
// dark ground all along, from the screen's edge on, where the notice's own picture begins.
TEST_P(BonusNoticeRun, ItsLabelStandsClearOfThePlayersScorePlateOnADarkGround)
{
    const bool rightCorner = GetParam().twoPlayers;
    prefix = std::string("notice-") + GetParam().name;
    Script script;
    script.raw(roadToFlyMission("Ava"));
    if (GetParam().twoPlayers) {
        // The second row of the fly-mission screen; both fire to bring their ships in, then only player 2 fires.
        script.click(95, 199, 301).raw(kNextAt100And120 + kPointerAside + kSkipTheStory);
        script.hold(200, 230, kSpace).key(200, kLeftShift, true);
    } else {
        // The ship stays under the first formation and fires with three times its damage.
        script.raw(kNextAt100And120 + "125 move 400 150\n" + kSkipTheStory).key(200, kSpace, true);
    }
    std::vector<int> frames;
    for (int frame = 500; frame <= 560; frame += 10) {
        frames.push_back(frame);
    }
    play(script, 0, frames, GetParam().twoPlayers ? std::vector<std::string>{} : std::vector<std::string>{"damage 3"});
    int seen = 0;
    for (int frame : frames) {
        for (const ShownText& t : shownTexts(texts(frame))) {
            // The label slid fully in, in the first slot (its middle 50 units below the top edge).
            const bool inCorner =
                rightCorner ? t.right > kScreenW - 10 && t.right <= kScreenW : t.left < 10 && t.left >= 0;
            if (t.text != "Early bird" || !inCorner || std::abs(t.middle() - (kScreenH - 50)) > 4) {
                continue;
            }
            SCOPED_TRACE(frame);
            ++seen;
            EXPECT_GT(countInBox(picture(frame), t.left, t.bottom, t.right, t.top, labelInk), 15u)
                << "the label is covered";
            EXPECT_LT(brightestGround(picture(frame), t), 125) << "a bright ground under the label";
        }
    }
    EXPECT_GT(seen, 0) << "no notice in the first slot\n" << log();
}

INSTANTIATE_TEST_SUITE_P(Players, BonusNoticeRun,
                         ::testing::Values(NoticeCase{"player1", false}, NoticeCase{"player2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Wave 21 brings a chaingun to the top of the screen; the ship stays under it and shoots it with three times its
// damage. The bar's green, beside the gun that turns over the turret, shortens as the chaingun's health falls.
TEST_F(HudPicturesRun, TheChaingunsHealthBarShortensAsItIsShot)
{
    prefix = "chaingun-bar";
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + "125 move 400 150\n" + kSkipTheStory)
        .key(200, kSpace, true);
    const std::vector<int> frames = {550, 650, 750};
    play(script, 21, frames, {"god", "damage 2"});
    std::vector<size_t> green;
    for (int frame : frames) {
        const std::optional<Drawn> chaingun = listed(pictures(frame), "Chaingun");
        ASSERT_TRUE(chaingun) << "no chaingun at frame " << frame;
        green.push_back(
            countInBox(picture(frame), chaingun->left, chaingun->bottom, chaingun->right, chaingun->top, greenPaint));
    }
    EXPECT_GT(green[0], 200u) << "the bar is hidden";
    EXPECT_LT(green[1], green[0] * 3 / 4);
    EXPECT_LT(green[2], green[1]);
}

// A flu gun satellite let loose on the ship docks there; with the satellite fire (M) held it fires its 15 glops, one
// a second, and its gauge shows a later frame with fewer green rounds lit, until the last glop takes it away.
TEST_F(HudPicturesRun, ASatellitesAmmunitionGaugeEmptiesAsItFires)
{
    prefix = "satellite-gauge";
    const Script script = firingTheSatellite();
    const std::vector<int> frames = {290, 450, 610};
    play(script, 0, frames, {"god", "satellite 2"});
    const auto lit = [](int r, int g, int b) { return g > 150 && r > 90 && r < 210 && b < 110; };
    std::vector<int> shown;
    std::vector<size_t> rounds;
    for (int frame : frames) {
        SCOPED_TRACE(frame);
        const std::optional<Drawn> gauge = listed(pictures(frame), "satelliteFlugunAmmo:");
        ASSERT_TRUE(gauge) << "no gauge";
        shown.push_back(std::stoi(gauge->picture.substr(gauge->picture.find(':') + 1)));
        // The gauge's own 32 units round its middle, clear of the ship beside it; its rounds, turned with the ship,
        // stand one above the other within 11 units of the middle, under the pump's glop ahead of it.
        const float x = gauge->x();
        const float y = gauge->y();
        rounds.push_back(countInBox(picture(frame), x - 14, y - 11, x + 14, y + 11, lit));
    }
    EXPECT_EQ(shown[0], 0) << "a full gauge before the first glop";
    EXPECT_GT(shown[1], shown[0]);
    EXPECT_GT(shown[2], shown[1]);
    EXPECT_LT(rounds[1], rounds[0] * 4 / 5);
    EXPECT_LT(rounds[2], rounds[1] * 3 / 5);
}

// The flu gun satellite pumps while it fires (M held): over a second its pump pushes the lime glop out ahead of the
// gauge that covers the satellite's body and draws it back under it, so the frames it shows differ, and the glop
// shows ahead of the gauge at the end of the stroke and not at its rest.
TEST_F(HudPicturesRun, AFluGunSatellitesPumpStrokesAsItFires)
{
    prefix = "satellite-pump";
    constexpr int kLastPumpFrame = 3;
    const Script script = firingTheSatellite();
    std::vector<int> frames;
    for (int frame = 330; frame < 355; ++frame) {
        frames.push_back(frame);
    }
    play(script, 0, frames, {"god", "satellite 2"});
    const auto glop = [](int r, int g, int b) { return g > 180 && r > 100 && r < 210 && b < 110; };
    // The glop pixels ahead of the gauge (up the screen, the ship's heading) in the frames at rest and out.
    std::map<int, size_t> mostAhead;
    for (int frame : frames) {
        SCOPED_TRACE(frame);
        const std::optional<Drawn> satellite = listed(pictures(frame), "satelliteFlugun:");
        const std::optional<Drawn> gauge = listed(pictures(frame), "satelliteFlugunAmmo:");
        ASSERT_TRUE(satellite && gauge);
        const int shown = std::stoi(satellite->picture.substr(satellite->picture.find(':') + 1));
        const float x = gauge->x();
        const float y = gauge->y();
        const size_t ahead = countInBox(picture(frame), x - 8, y + 17, x + 8, y + 28, glop);
        mostAhead[shown] = std::max(mostAhead[shown], ahead);
    }
    ASSERT_TRUE(mostAhead.contains(0) && mostAhead.contains(kLastPumpFrame))
        << "the pump shows " << mostAhead.size() << " frames";
    EXPECT_GT(mostAhead[kLastPumpFrame], 30u);
    EXPECT_LT(mostAhead[0], mostAhead[kLastPumpFrame] / 4);
}

// A rocket satellite fires its rockets (M held): the one flying off is the rocket queued on the satellite, a pale
// body with red fins, and none of the blue wings of the pods the other satellites are.
TEST_F(HudPicturesRun, ARocketSatellitesRocketFliesAsARocket)
{
    prefix = "satellite-rocket";
    const Script script = firingTheSatellite();
    const std::vector<int> frames = {330};
    play(script, 0, frames, {"god", "satellite 3"});
    const std::optional<Drawn> rocket = listed(pictures(frames[0]), "BulletRocket");
    ASSERT_TRUE(rocket) << "no rocket flying";
    const auto podBlue = [](int r, int g, int b) { return b > 120 && b > r + 60 && b > g + 30; };
    const auto paleBody = [](int r, int g, int b) { return std::min({r, g, b}) > 170; };
    EXPECT_LT(countInBox(picture(frames[0]), rocket->left, rocket->bottom, rocket->right, rocket->top, podBlue), 10u);
    EXPECT_GT(countInBox(picture(frames[0]), rocket->left, rocket->bottom, rocket->right, rocket->top, paleBody), 100u);
}

namespace {

// The direction, in radians within 0..pi, along which the pixels the colour test picks inside the box on the
// virtual screen (origin bottom left) lie longest: the main axis of their spread, y up. Nothing picked gives -1.
template <class Pick>
double mainAxisInBox(const Shot& shot, const Drawn& box, Pick pick)
{
    const double sx = shot.width / kScreenW;
    const double sy = shot.height / kScreenH;
    std::vector<std::pair<double, double>> points;
    for (int py = int((kScreenH - box.top) * sy); py <= int((kScreenH - box.bottom) * sy); ++py) {
        for (int px = int(box.left * sx); px <= int(box.right * sx); ++px) {
            if (shot.picks(px, py, pick)) {
                points.emplace_back(px / sx, kScreenH - py / sy);
            }
        }
    }
    if (points.empty()) {
        return -1;
    }
    double mx = 0, my = 0;
    for (const auto& [x, y] : points) {
        mx += x / double(points.size());
        my += y / double(points.size());
    }
    double xx = 0, yy = 0, xy = 0;
    for (const auto& [x, y] : points) {
        xx += (x - mx) * (x - mx);
        yy += (y - my) * (y - my);
        xy += (x - mx) * (y - my);
    }
    const double axis = 0.5 * std::atan2(2 * xy, xx - yy);
    return axis < 0 ? axis + M_PI : axis;
}

// How far apart two directions within 0..pi lie, as lines (0..pi/2).
double lineAngleBetween(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, M_PI - d);
}

}  // namespace

// A super missile the player fires (Return) flies from the ship to the middle of the world nose first: its pale body
// lies along its flight, not across it.
TEST_F(HudPicturesRun, ASuperMissileFliesNoseFirst)
{
    prefix = "super-missile";
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory).tap(300, kReturn);
    const std::vector<int> frames = {316, 320, 324};
    play(script, 0, frames, {"god", "missiles 1"});
    std::vector<Drawn> flight;
    for (int frame : frames) {
        const std::optional<Drawn> missile = listed(pictures(frame), "SuperMissile");
        ASSERT_TRUE(missile) << "no super missile flying at frame " << frame;
        flight.push_back(*missile);
    }
    double heading = std::atan2(flight.back().y() - flight.front().y(), flight.back().x() - flight.front().x());
    heading = heading < 0 ? heading + M_PI : heading;
    const auto paleBody = [](int r, int g, int b) { return std::min({r, g, b}) > 170; };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i]);
        const double body = mainAxisInBox(Shot(picture(frames[i])), flight[i], paleBody);
        ASSERT_GE(body, 0) << "no pale body in the missile's box";
        EXPECT_LT(lineAngleBetween(body, heading), 0.35) << "body along " << body << ", flight along " << heading;
    }
}

namespace {

// How the joiner of an internet game shows it: in the 800 pixels wide window, or on a 1280 x 800 screen in full.
struct EdgeCase {
    const char* name;
    bool fullScreen;
};

class RightEdgeRun : public InternetGameRun, public ::testing::WithParamInterface<EdgeCase> {
protected:
    XDisplay display{"1280x800x24", false};
};

// The last pixel column of a text's ink in a screenshot: from the column `from` (inside its last letter) on, the ink
// of the rows `top` to `bottom` (pixels from the top), light on the dark sky or board, in columns with gaps of at
// most two between them; a star further off is not the text. -1 when there is none.
int lastInkColumn(const Shot& shot, int from, int top, int bottom)
{
    const auto ink = [](int r, int g, int b) { return std::max({r, g, b}) > 90; };
    int last = -1;
    for (int x = std::max(from, 0); x < shot.width && (last < 0 || x - last <= 3); ++x) {
        for (int y = std::max(top, 0); y < std::min(bottom, shot.height); ++y) {
            last = shot.picks(x, y, ink) ? x : last;
        }
    }
    return last;
}

}  // namespace

// Once the joiner is in the game, its message lines ("Player 'Bea' joined.") end at the bottom right and the
// scoreboard's values at the top right, both right-aligned: each is drawn whole, its ink clear of the window's last
// two pixel columns.
TEST_P(RightEdgeRun, TheRightAlignedTextsOfTheHudEndInsideTheWindow)
{
    if (GetParam().fullScreen && !display.ready) {
        GTEST_SKIP() << display.reason;
    }
    const pid_t host = startMachine(folder.path, "Ava", 250, kInGameFrom, 20000);
    ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=2")) << log();
    const std::vector<int> frames = {860, 880, 900};
    std::vector<std::string> more = {"-safe"};
    useWebService(joinerFolder.path, service->port());
    if (GetParam().fullScreen) {
        more.clear();
        std::ofstream(userFolderIn(joinerFolder.path) / "ZVKGrimtidedemo.cfg", std::ios::app)
            << "[VyrGraphics]\r\nvideoModeWidth=1280\r\nvideoModeHeight=800\r\nbFullScreen=Yes\r\n";
        headless = false;
        environmentChanges = {"DISPLAY=" + display.name, "SDL_VIDEODRIVER=x11"};
    }
    const std::string prefix = std::string("right-edge-") + GetParam().name;
    const auto texts = [&](int frame) { return artefacts() / (prefix + "-" + std::to_string(frame) + ".txt"); };
    std::filesystem::create_directories(artefacts());
    for (int frame : frames) {
        more.insert(more.end(), {"--text-rects-at", std::to_string(frame), texts(frame).string(), "--screenshot-at",
                                 std::to_string(frame), screenshot(prefix, frame).string()});
    }
    const int status = finish(
        startIn(joinerFolder.path, machineArguments(joinerFolder.path, "Bea", 550, 100000, frames.back() + 1, more)));
    headless = true;
    environmentChanges.clear();
    kill(host, SIGKILL);
    finish(host);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << logIn(joinerFolder.path);
    int seen = 0;
    for (int frame : frames) {
        SCOPED_TRACE(frame);
        const Shot shot(readFile(screenshot(prefix, frame)));
        for (const ShownText& t : shownTexts(texts(frame))) {
            if (t.right < kScreenW - 12 || t.left > kScreenW) {
                continue;
            }
            ++seen;
            const float x = static_cast<float>(shot.width) / kScreenW;
            const float y = static_cast<float>(shot.height) / kScreenH;
            const int last =
                lastInkColumn(shot, static_cast<int>((t.right - 4) * x), static_cast<int>((kScreenH - t.top) * y),
                              static_cast<int>((kScreenH - t.bottom) * y));
            EXPECT_GE(last, 0) << '"' << t.text << "\" shows no ink";
            EXPECT_LT(last, shot.width - 2) << '"' << t.text << "\" runs into the window's edge";
        }
    }
    EXPECT_GE(seen, 3) << "no message lines or scoreboard at the right edge\n" << logIn(joinerFolder.path);
}

INSTANTIATE_TEST_SUITE_P(Windows, RightEdgeRun,
                         ::testing::Values(EdgeCase{"window800", false}, EdgeCase{"fullscreen1280x800", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole games played by the real program from a fresh user folder, driven by input scripts on a fixed step.
#include <chrono>
#include <regex>
#include <thread>

#include "GameScript.h"
#include "ProgramFixture.h"
#include "SavedConfiguration.h"
#include "ShownTexts.h"
#include "support/WebServiceProcess.h"

namespace {
// The sea of the earth in the cutscenes.
bool seaBlue(int r, int, int b) { return b > 150 && r < 100; }

// Frames of a 0.04 s step in a solo game from a fresh user folder that clears its first wave and then loses every
// life: the player's high score is on the screen by kHighScoresShown.
constexpr int kSweepUntil = 3400;
constexpr int kRamUntil = 8100;
constexpr int kHighScoresShown = 8150;

class GameRun : public ProgramTest {
protected:
    // Fire held; the ship goes down to the bottom and sweeps from side to side until the first wave is cleared.
    // Then it stops firing and dodging: it flies up and down through the formation until the lives are gone.
    static Script aWaveClearedThenEveryLifeLost()
    {
        constexpr int kFireFrom = 200;
        Script script;
        script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
        script.key(kFireFrom, kSpace, true).hold(kFireFrom + 5, kFireFrom + 35, kDownArrow);
        for (int leg = kFireFrom + 40; leg + 40 <= kSweepUntil; leg += 40) {
            script.hold(leg, leg + 20, kLeftArrow).hold(leg + 20, leg + 40, kRightArrow);
        }
        script.key(kSweepUntil, kSpace, false);
        const int ramLegs[][2] = {{kUpArrow, kLeftArrow},   {kDownArrow, kLeftArrow}, {kUpArrow, kLeftArrow},
                                  {kDownArrow, kLeftArrow}, {kUpArrow, kRightArrow},  {kDownArrow, kRightArrow},
                                  {kUpArrow, kRightArrow},  {kDownArrow, kRightArrow}};
        int legIndex = 0;
        for (int leg = kSweepUntil + 20; leg + 30 <= kRamUntil; leg += 30, ++legIndex) {
            for (int code : ramLegs[legIndex % std::size(ramLegs)]) {
                script.hold(leg, leg + 30, code);
            }
        }
        return script;
    }

    // The debug features on, and the way into the campaign with the pointer in the middle of the screen, where the
    // ship follows it.
    Script intoTheGameWithThePointerCentred()
    {
        turnOnDebugFeatures();
        Script script;
        script.raw(roadToFlyMission("Ava") + kNextAt100And120 + "125 move 400 240\n" + kSkipTheStory);
        return script;
    }

    bool logHas(const std::string& line) const { return log().find(line) != std::string::npos; }

    void expectCleanExit(int status, int frameLimit) const
    {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_LT(renderedFrames(log()), frameLimit) << "the main menu's YES ended the run";
        EXPECT_TRUE(logHas("Vyr::~Vyr(): Done. Clean exit."));
    }

    // Plays a game started at the wave with fire held from frame 200, on a 0.04 s step, and returns the picture
    // of the frame `shot`: the program ended well after the game ran and played the wave as itself.
    std::string bossWavePicture(int wave, const std::string& prefix, int shot, int frameLimit)
    {
        smallWindow = false;
        Script script;
        script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory).key(200, kSpace, true);
        const int status =
            runScript(script.str(), frameLimit, prefix, {shot}, "0.04", {"--start-wave", std::to_string(wave)});
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(logHas("ContextNetManager::onStateChange(): State=7"));
        EXPECT_FALSE(logHas("Wave " + std::to_string(wave) + " plays"));
        const std::string bmp = readFile(screenshot(prefix, shot));
        EXPECT_TRUE(showsAPicture(bmp));
        return bmp;
    }

    // The net manager went from waiting for its local clients to playing, and the game ended when the player quit
    // from the pause menu; the roles are gone and so is their recording.
    void expectGamePlayedAndQuit() const
    {
        const std::string text = log();
        const size_t waiting = text.find("ContextNetManager::onStateChange(): State=6");
        const size_t playing = text.find("ContextNetManager::onStateChange(): State=7");
        const size_t quit = text.find("MessageViewer::addMessage(): > User requested exit.");
        const size_t stopped = text.find("ContextNetManager::onStateChange(): State=8");
        ASSERT_NE(waiting, std::string::npos);
        EXPECT_LT(waiting, playing);
        EXPECT_LT(playing, quit);
        EXPECT_LT(quit, stopped);
        EXPECT_NE(stopped, std::string::npos);
        EXPECT_NE(text.find("ContextNetManager::reset(): Reset OK.", stopped), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(userFolder() / "crash.ZVKGrimtidedemo.net"));
    }
};

}  // namespace

TEST_F(GameRun, SoloGameFromAFreshUserFolderToGameOverAndTheHighScores)
{
    smallWindow = false;
    constexpr int kFrameLimit = 9000;
    Script script = aWaveClearedThenEveryLifeLost();
    // The game over leaves the high-score table over the career hub: Escape closes each, then the main menu quits.
    const int leave = kHighScoresShown + 50;
    script.tap(leave, kEscape).tap(leave + 20, kEscape).tap(leave + 40, kEscape).tap(leave + 50, kLeftArrow);
    script.tap(leave + 55, kReturn);
    const int status = runScript(script.str(), kFrameLimit, "solo", {110, 1000, 5000, kHighScoresShown}, "0.04");
    expectCleanExit(status, kFrameLimit);

    const std::string text = log();
    const std::vector<std::string> inOrder = {
        "ContextNetManager::ContextNetManager(): Starting net manager for gametype 0, bFriendsGame=0, bDoNotMatch=0",
        "ContextNetManager::onStateChange(): State=6",
        "MyRootObject::server_playerConnected(): Player 'Ava' joined.",
        "ContextNetManager::onStateChange(): State=7",
        "GameController::enterWaveComplete(): Wave is now 1",
        "GameController::enterWaveResults(): Saving progress: WAVE (1)",
        "GameController::finalizeGame(): Finalizing game.",
        "MessageViewer::addMessage(): > Game over.",
        "ContextNetManager::onStateChange(): State=8",
        "ContextNetManager::reset(): Reset OK.",
        "Vyr::~Vyr(): Done. Clean exit."};
    size_t at = 0;
    for (const std::string& line : inOrder) {
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
    }
    EXPECT_FALSE(std::filesystem::exists(userFolder() / "crash.ZVKGrimtidedemo.net"));
    for (int shot : {1000, kHighScoresShown}) {
        EXPECT_TRUE(showsAPicture(readFile(screenshot("solo", shot)))) << shot;
    }
}

// The figures of a finished game live in the profile: the program that played it is killed at its high-score
// table (as a crash would end it), and the restarted program uploads the career and the scores to the web service
// on loopback, whose tables then show that one game: its score, one mission, at least the first wave's kills.
TEST_F(GameRun, AFinishedGamesFiguresAreReadBackFromTheProfileAfterARestart)
{
    WebServiceProcess service;
    ASSERT_NE(service.port(), 0) << service.log();
    useWebService(folder.path, service.port());
    const pid_t game = start(scriptArguments(aWaveClearedThenEveryLifeLost().str(), 9000, "finished", {}, "0.04"));
    ASSERT_TRUE(waitForLine(game, folder.path, "> Game over.")) << log();
    kill(game, SIGKILL);
    finish(game);
    const std::string played = log();
    std::smatch firstWave;
    ASSERT_TRUE(std::regex_search(played, firstWave, std::regex("Wave 0 complete: (\\d+) of"))) << played;

    // Past the logo and the intro to the main menu, then the career hub; its upload button opens the network wizard
    // first (NEXT runs the test, where a full screen switches to a window at a first NEXT; NEXT goes on through its
    // last steps), then the career upload (NEXT sends, FINISH closes). Escape goes back to the main menu, whose Hall of
    // Fame leads to the score upload (More options, Upload scores, NEXT sends, FINISH closes).
    Script uploads;
    uploads.tap(10, kSpace).tap(20, kSpace).click(60, 400, 190).click(80, 400, 39);
    uploads.click(100, 705, 39).click(108, 705, 39).click(228, 705, 39).raw(throughTheWizardsLastSteps(230));
    Script afterTheWizard;
    afterTheWizard.click(250, 400, 39).click(270, 705, 39).click(398, 705, 39);
    afterTheWizard.tap(420, kEscape).click(440, 400, 139).click(460, 657, 39).click(480, 400, 289);
    afterTheWizard.click(500, 705, 39).click(628, 705, 39).raw("650 quit\n");
    uploads.raw(laterBy(kWizardLastSteps, afterTheWizard.str()));
    const int status =
        runScript(uploads.str(), 700 + kWizardLastSteps, "finished-uploads", {}, "0.02", awaitingTheService());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The pages write numbers in digit groups of three.
    const auto number = [](std::string digits) {
        std::erase(digits, ',');
        return std::stoi(digits);
    };
    std::smatch score;
    const std::string scores = service.get("/zvk/highscoretable.php").body;
    // The wizard's click on the world map placed the pin and chose no country.
    ASSERT_TRUE(
        std::regex_search(scores, score, std::regex("<td>1</td><td>Ava</td><td>([A-Z]{2}|--)</td><td>([\\d,]+)</td>")))
        << scores << service.log();
    EXPECT_EQ(score[1], "--");
    EXPECT_EQ(countOccurrences(scores, "<tr><td>"), 1u) << "the table's filling is no player's score" << scores;
    std::smatch career;
    const std::string careers = service.get("/zvk/careertable.php").body;
    ASSERT_TRUE(std::regex_search(careers, career,
                                  std::regex("<td>Ava</td><td>([A-Z]{2}|--)</td><td>([\\d,]+)</td><td>(\\d+)</td>"
                                             "<td>(\\d+)</td><td>([\\d,]+)</td>")))
        << careers << service.log();
    EXPECT_EQ(career[1], score[1]) << "the career and the score name one country";
    EXPECT_GT(number(score[2]), 0);
    EXPECT_EQ(career[2], score[2]) << "the career's score is that of its one game";
    EXPECT_EQ(career[3], "1") << "missions flown";
    EXPECT_EQ(career[4], "0") << "missions completed";
    EXPECT_GE(number(career[5]), std::stoi(firstWave[1])) << "enemies killed";
}

TEST_F(GameRun, ACampaignOpensWithItsStoryWhoseScenesAClickSkips)
{
    smallWindow = false;
    // The galaxy scene plays first; a click moves on to the earth in the sunlight, Escape leaves the story.
    constexpr int kGalaxyShot = 250;
    constexpr int kEarthShot = 500;
    constexpr int kFrameLimit = 900;
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside).click(300, 600, 360).tap(520, kEscape);
    script.quitGameAndProgram(560);
    const int status = runScript(script.str(), kFrameLimit, "story", {kGalaxyShot, kEarthShot}, "0.04");
    expectCleanExit(status, kFrameLimit);
    EXPECT_TRUE(logHas("OverlayStack::buildList(): Story 1: 6 scenes."));
    expectGamePlayedAndQuit();

    const std::string galaxy = readFile(screenshot("story", kGalaxyShot));
    const std::string earth = readFile(screenshot("story", kEarthShot));
    ASSERT_TRUE(showsAPicture(galaxy));
    ASSERT_TRUE(showsAPicture(earth));
    EXPECT_FALSE(centreOf(galaxy, seaBlue)) << "no sea among the stars";
    // The galaxy's picture reaches past both sides of the view: there are stars in its outer tenths too.
    const auto starLit = [](int r, int g, int b) { return r + g + b > 90; };
    EXPECT_TRUE(centreOf(galaxy, starLit, 0, 0.1)) << "stars at the left edge";
    EXPECT_TRUE(centreOf(galaxy, starLit, 0.9, 1)) << "stars at the right edge";
    EXPECT_TRUE(centreOf(earth, seaBlue)) << "the second scene shows the earth";
}

TEST_F(GameRun, AnEarthWavesRemarkIsReadWhole)
{
    // The ship remarks on the descent as an earth wave begins. Sampled every 10 frames of 0.04 s, the wave's remark
    // shows for its 2.5 s (at least six samples) in one stretch, not cut short or broken by another line.
    const struct {
        int wave;
        const char* wavesRemark;
    } waves[] = {{100, "Commencing descent!"}, {104, "You can't stop me!"}};
    constexpr int kFirst = 300;
    constexpr int kLast = 700;
    for (const auto& w : waves) {
        SCOPED_TRACE(w.wave);
        std::filesystem::remove_all(folder.path / "Quorvane");
        turnOnDebugFeatures();
        const std::string prefix = "earth-remark-" + std::to_string(w.wave);
        std::vector<std::string> more = {"--start-wave", std::to_string(w.wave), "--console-command-at", "200", "god"};
        for (int frame = kFirst; frame <= kLast; frame += 10) {
            more.insert(more.end(), {"--text-rects-at", std::to_string(frame),
                                     (folder.path / (prefix + "-" + std::to_string(frame) + ".rects")).string()});
        }
        const int status = runScript(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory,
                                     kLast + 1, prefix, {}, "0.04", more);
        ASSERT_TRUE(WIFEXITED(status)) << log();
        int remarkShown = 0;
        int firstRemark = -1;
        int lastRemark = -1;
        for (int frame = kFirst; frame <= kLast; frame += 10) {
            for (const ShownText& t : shownTexts(folder.path / (prefix + "-" + std::to_string(frame) + ".rects"))) {
                if (t.text == w.wavesRemark) {
                    ++remarkShown;
                    firstRemark = firstRemark < 0 ? frame : firstRemark;
                    lastRemark = frame;
                }
            }
        }
        EXPECT_GE(remarkShown, 6);
        EXPECT_EQ(lastRemark - firstRemark, (remarkShown - 1) * 10) << "the remark is shown in one stretch";
    }
}

TEST_F(GameRun, TheRouteMapTakesTheShipToThePlanetOfTheChapterItOpens)
{
    // A game started at a chapter's first wave opens with the route map; the map names the stop the ship flies to
    // after the chapter's planet, and no stop after the planet just left.
    const struct {
        int wave;
        const char* arrivesAt;
        const char* justLeft;
    } chapters[] = {{20, "Verdant Nine", "Crimson Moon"},
                    {30, "Aquaria", "Crimson Moon"},
                    {50, "Grotto Prime", "Dusty Ridge"}};
    for (const auto& chapter : chapters) {
        SCOPED_TRACE(chapter.wave);
        std::filesystem::remove_all(folder.path / "Quorvane");
        const std::string prefix = "route-map-" + std::to_string(chapter.wave);
        const std::filesystem::path texts = folder.path / (prefix + ".txt.rects");
        const int status =
            runScript(roadToFlyMission("Ava") + kNextAt100And120, 261, prefix, {260}, "0.1",
                      {"--start-wave", std::to_string(chapter.wave), "--text-rects-at", "260", texts.string()});
        ASSERT_TRUE(WIFEXITED(status)) << log();
        const std::string drawn = readFile(texts);
        EXPECT_NE(drawn.find(chapter.arrivesAt), std::string::npos) << drawn;
        EXPECT_EQ(drawn.find(chapter.justLeft), std::string::npos) << drawn;
    }
}

TEST_F(GameRun, TheArrowKeysTakeTheShipIntoTheCornersOfALevelButNotUnderTheHudsPanels)
{
    smallWindow = false;
    // On the water planet the arrow keys hold the ship up and left, where the score panel stands, then down and
    // left, where the lives panel stands; in both corners the ship's paint shows beside its panel.
    constexpr int kTopLeft = 400;
    constexpr int kBottomLeft = 520;
    turnOnDebugFeatures();
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kSkipTheStory);
    script.hold(300, kBottomLeft, kLeftArrow)
        .hold(300, kTopLeft, kUpArrow)
        .hold(kTopLeft + 20, kBottomLeft, kDownArrow);
    const int status = runScript(script.str(), kBottomLeft + 1, "hud-corners", {kTopLeft, kBottomLeft}, "0.04",
                                 {"--start-wave", "30", "--console-command-at", "250", "god"});
    ASSERT_TRUE(WIFEXITED(status)) << log();
    // The green paint in the screen's left 30 % and the top or bottom 30 %; a ship in the open shows about 900
    // such pixels, the water plants at the bottom fewer than a hundred.
    const auto paintInCorner = [](const std::string& bmp, bool top) {
        return countIn(bmp, greenPaint, 0, 0.3, top ? 0 : 0.7, top ? 0.3 : 1);
    };
    EXPECT_GT(paintInCorner(readFile(screenshot("hud-corners", kTopLeft)), true), 500u) << "hidden at the top left";
    EXPECT_GT(paintInCorner(readFile(screenshot("hud-corners", kBottomLeft)), false), 500u)
        << "hidden at the bottom left";
}

TEST_F(GameRun, TheUpArrowTakesTheShipUpUntilItsNoseTouchesTheTopEdge)
{
    smallWindow = false;
    // Held in the middle of the screen, the up arrow takes the ship to 30 units below the top edge, where the tip of
    // its nose, 29.5 units above its centre, is the picture's top pixel row but one.
    constexpr int kUp = 400;
    Script script = intoTheGameWithThePointerCentred();
    script.hold(300, kUp, kUpArrow);
    const int status =
        runScript(script.str(), kUp + 1, "top-edge", {kUp}, "0.04", {"--console-command-at", "250", "god"});
    ASSERT_TRUE(WIFEXITED(status)) << log();
    // The green paint on the nose starts two pixels under its tip (1004 x 602 pixels): in the top 1.2 % of the
    // picture only when the ship is up at the edge.
    const std::string bmp = readFile(screenshot("top-edge", kUp));
    EXPECT_GT(countIn(bmp, greenPaint, 0.4, 0.6, 0, 0.012), 10u) << "the ship stops short of the top edge";
    EXPECT_GT(countIn(bmp, greenPaint, 0.4, 0.6, 0, 0.15), 200u) << "the ship is not up in the middle";
}

// With the debug features on, F1 held shows the world from twice as far, and the area the ship may fly in stays as
// it was: held with the up arrow, the ship stops 30 units below the world's top edge as without F1, which on the
// screen now stands halfway between the middle and the top, drawn at half its size.
TEST_F(GameRun, WithTheDebugZoomHeldTheShipStillFliesUpToTheSameHeight)
{
    smallWindow = false;
    constexpr int kUp = 400;
    constexpr int kDebugZoomKey = 59;
    Script script = intoTheGameWithThePointerCentred();
    script.hold(280, kUp + 5, kDebugZoomKey).hold(300, kUp, kUpArrow);
    const int status =
        runScript(script.str(), kUp + 1, "debug-zoom", {kUp}, "0.04", {"--console-command-at", "250", "god"});
    ASSERT_TRUE(WIFEXITED(status)) << log();
    // The ship's centre 210 units up in the world is 105 up on the screen, 28 % of the height from the top.
    const std::string bmp = readFile(screenshot("debug-zoom", kUp));
    EXPECT_GT(countIn(bmp, greenPaint, 0.4, 0.6, 0.22, 0.34), 50u) << "the ship is not up at the play area's top";
    EXPECT_LT(countIn(bmp, greenPaint, 0.4, 0.6, 0.36, 0.6), 20u) << "the ship stops short of the play area's top";
}

TEST_F(GameRun, TheUzisTracersReachFromTheMuzzleAheadAndNotBackPastTheShip)
{
    smallWindow = false;
    // The ship stands in the middle of the screen and fires the uzi before the first enemies come: every shot
    // misses, and its tracer reaches from the muzzle to beyond the top edge. Nothing of them lies below the ship.
    constexpr int kShot = 330;
    Script script = intoTheGameWithThePointerCentred();
    script.key(200, kSpace, true);
    const int status = runScript(script.str(), kShot + 1, "uzi", {kShot}, "0.04",
                                 {"--console-command-at", "250", "god", "--console-command-at", "252", "weapon 11 3"});
    ASSERT_TRUE(WIFEXITED(status)) << log();
    // The tracers' light blue, in the band of the screen's middle fifth above the ship and below it.
    const auto tracerBlue = [](int r, int g, int b) { return b > 200 && g > 150 && r < 150; };
    const std::string bmp = readFile(screenshot("uzi", kShot));
    EXPECT_GT(countIn(bmp, tracerBlue, 0.4, 0.6, 0.05, 0.35), 500u) << "no tracer ahead of the ship";
    EXPECT_LT(countIn(bmp, tracerBlue, 0.4, 0.6, 0.7, 0.9), 20u) << "tracers reach back past the ship";
}

TEST_F(GameRun, WithTheDebugDrawingOnTheShipsPickUpCircleIsDrawnInYellow)
{
    smallWindow = false;
    // The ship stands in the middle of the screen before the first enemies come; its centre circle, the one that
    // collects pick-ups, is drawn in yellow around it. Without the debug drawing nothing there is yellow.
    constexpr int kShot = 300;
    const auto yellow = [](int r, int g, int b) { return r > 200 && g > 200 && b < 80; };
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug drawing" : "plain");
        Script script = intoTheGameWithThePointerCentred();
        std::vector<std::string> more = {"--console-command-at", "250", "god"};
        if (debug) {
            more.insert(more.end(), {"--console-command-at", "260", "debug 256"});
        }
        const std::string prefix = debug ? "circles-debug" : "circles-plain";
        const int status = runScript(script.str(), kShot + 1, prefix, {kShot}, "0.04", more);
        ASSERT_TRUE(WIFEXITED(status)) << log();
        const size_t seen = countIn(readFile(screenshot(prefix, kShot)), yellow, 0.4, 0.6, 0.35, 0.65);
        if (debug) {
            EXPECT_GT(seen, 60u) << "no yellow circle around the ship";
        } else {
            EXPECT_LT(seen, 10u) << "yellow around the ship without the debug drawing";
        }
    }
}

TEST_F(GameRun, OnATouchScreenAFingerOnTheMissileButtonLeavesTheShipWhereThePointerWas)
{
    smallWindow = false;
    // The ship follows the mouse up and right of the centre; then a finger lands on the missile button (in the top
    // right corner, beside the pause button), which hands the controls to the touch screen with the ship following
    // the finger. No finger steers, so the ship stays 50 pixels above where the pointer was, up and right, and does
    // not fly to the centre.
    constexpr int kTouched = 300;
    constexpr int kShot = 360;
    turnOnDebugFeatures();
    {
        SavedConfiguration saved(folder.path);
        saved.configuration->set(GameConfiguration::Option::ControlMethod, 0);
        ASSERT_TRUE(saved.configuration->write());
    }
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
    script.raw(std::to_string(kTouched) + " touch down 0 770 450\n");
    const int status =
        runScript(script.str(), kShot + 1, "touch-button", {kShot}, "0.04", {"--console-command-at", "250", "god"});
    ASSERT_TRUE(WIFEXITED(status)) << log();
    EXPECT_TRUE(logHas("Setting input mode to 2"));
    // The pointer stood at (600, 360) of the 800 x 480 screen: the ship sits in the right half, above the middle.
    const std::string bmp = readFile(screenshot("touch-button", kShot));
    EXPECT_GT(countIn(bmp, greenPaint, 0.65, 0.85, 0.05, 0.35), 200u) << "the ship left the pointer's place";
    EXPECT_LT(countIn(bmp, greenPaint, 0.4, 0.6, 0.3, 0.7), 50u) << "the ship flew to the centre";
}

// With the firing method where a second finger fires, a finger steers the ship to the right; a second and a third
// finger land on the left and both fire. The steering finger lifts: no finger steers any more, so the ship stays on
// the right and does not fly to the third finger.
TEST_F(GameRun, WithTheSecondFingerFiringEveryFingerBesideTheSteeringOneFires)
{
    smallWindow = false;
    constexpr int kShot = 430;
    turnOnDebugFeatures();
    {
        SavedConfiguration saved(folder.path);
        saved.configuration->set(GameConfiguration::Option::ControlMethod, 0);
        saved.configuration->set(GameConfiguration::Option::FiringMethod, 3);
        ASSERT_TRUE(saved.configuration->write());
    }
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
    script.raw(
        "300 touch down 0 600 240\n320 touch down 1 300 120\n330 touch down 2 200 330\n360 touch up 0 600 240\n");
    const int status =
        runScript(script.str(), kShot + 1, "third-finger", {kShot}, "0.04", {"--console-command-at", "250", "god"});
    ASSERT_TRUE(WIFEXITED(status)) << log();
    EXPECT_TRUE(logHas("Setting input mode to 2"));
    const std::string bmp = readFile(screenshot("third-finger", kShot));
    EXPECT_GT(countIn(bmp, greenPaint, 0.6, 0.9, 0.25, 0.6), 200u) << "the ship left where the steering finger lifted";
    EXPECT_LT(countIn(bmp, greenPaint, 0.1, 0.4, 0.05, 0.45), 50u) << "the third finger took the steering";
}

TEST_F(GameRun, AGameStartedAtTheFirstBossWaveMeetsTheShipBoss)
{
    const std::string bmp = bossWavePicture(9, "boss", 560, 620);
    EXPECT_FALSE(logHas("Wave 0 plays"));
    // The ship's light grey hull fills a large part of the picture (without the boss, next to none of it), however
    // much of it the explosions of the fight happen to cover.
    const size_t hull = countOf(bmp, [](int r, int g, int b) {
        return r > 120 && g > 120 && b > 130 && std::abs(r - g) < 20 && b - r < 40 && b >= r;
    });
    EXPECT_GT(hull, bmp.size() / 3 / 20);
}

// The water planet's fifth wave, whose level raises a tentacle from the floor, flown with the debug drawing on (the
// console's "debug 256"), which starts every enemy with a shared marker picture: the enemies built after the
// tentacle are flown, and the game ends cleanly.
TEST_F(GameRun, TheWaterPlanetsTentacleWaveIsFlownWithTheDebugDrawingOn)
{
    constexpr int kFlown = 1000;
    turnOnDebugFeatures();
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
    const int status = runScript(script.str(), kFlown, "tentacle-debug", {}, "0.04",
                                 {"--start-wave", "34", "--console-command-at", "100", "debug 256",
                                  "--console-command-at", "101", "god"});
    ASSERT_TRUE(WIFEXITED(status)) << log().substr(log().size() - std::min<size_t>(log().size(), 2000));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(logHas("Wave 34 begins"));
    EXPECT_TRUE(logHas("Vyr::~Vyr(): Done. Clean exit."));
}

TEST_F(GameRun, AGameStartedAtTheSecondPlanetsBossWaveMeetsTheSpecialForcesBoss)
{
    const std::string bmp = bossWavePicture(19, "forces", 640, 680);
    // The boss has come down into view: the olive of its camouflage vest covers a good part of the picture (without
    // the boss, next to none of it).
    const size_t camouflage =
        countOf(bmp, [](int r, int g, int b) { return g < 150 && g > 70 && g > r && r > 40 && g - b > 30; });
    EXPECT_GT(camouflage, bmp.size() / 3 / 200);
}

TEST_F(GameRun, ClosingTheWindowDuringAGameEndsItsRolesAndLeavesNoCrashRecording)
{
    constexpr int kCloseAt = 300;
    Script script;
    // Fire brings the ship in; the program is closed while the game runs, as by the window's close button.
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory).hold(200, 230, kSpace);
    script.raw(std::to_string(kCloseAt) + " quit\n");
    constexpr int kFrameLimit = 600;
    const int status = runScript(script.str(), kFrameLimit, "solo-closed", {});
    expectCleanExit(status, kFrameLimit);

    const std::string text = log();
    const size_t playing = text.find("ContextNetManager::onStateChange(): State=7");
    ASSERT_NE(playing, std::string::npos) << "the game was running";
    EXPECT_NE(text.find("ContextNetManager::reset(): Reset OK.", playing), std::string::npos)
        << "the net manager ended its roles at shutdown";
    EXPECT_FALSE(std::filesystem::exists(userFolder() / "crash.ZVKGrimtidedemo.net"));
}

TEST_F(GameRun, TwoPlayersAtOneKeyboardFlyTheirOwnShips)
{
    smallWindow = false;
    constexpr int kBefore = 255;
    constexpr int kAfter = 290;
    Script script;
    // The second row of the fly-mission screen, then NEXT there and on the game options.
    script.raw(roadToFlyMission("Ava")).click(95, 199, 301).raw(kNextAt100And120 + kPointerAside + kSkipTheStory);
    // Both fire (which brings both ships in), then player 1 steers left with the arrows while player 2 steers
    // right with D.
    script.hold(200, 230, kSpace).hold(200, 230, kLeftShift);
    script.hold(260, 275, kLeftArrow).hold(260, 275, kKeyD);
    script.quitGameAndProgram(300);
    constexpr int kFrameLimit = 600;
    const int status = runScript(script.str(), kFrameLimit, "two-players", {kBefore, kAfter});
    expectCleanExit(status, kFrameLimit);

    EXPECT_TRUE(logHas("ContextNetManager::ContextNetManager(): Starting net manager for gametype 1, bFriendsGame=0, "
                       "bDoNotMatch=0"));
    EXPECT_TRUE(logHas("Player 'Ava' joined."));
    EXPECT_TRUE(logHas("Player 'Ava-1' joined."));
    expectGamePlayedAndQuit();

    const std::string before = readFile(screenshot("two-players", kBefore));
    const std::string after = readFile(screenshot("two-players", kAfter));
    const std::optional<double> green[] = {centreOf(before, greenPaint), centreOf(after, greenPaint)};
    const std::optional<double> purple[] = {centreOf(before, purplePaint), centreOf(after, purplePaint)};
    for (const auto* seen : {&green, &purple}) {
        ASSERT_TRUE((*seen)[0] && (*seen)[1]) << "both ships are on screen in both pictures";
    }
    constexpr double kMinimumTravel = 20;
    EXPECT_LT(*green[1], *green[0] - kMinimumTravel) << "player 1's ship went left";
    EXPECT_GT(*purple[1], *purple[0] + kMinimumTravel) << "player 2's ship went right";
}

namespace {

// A program folder beside the build's whose static configuration sets the pixel factor (hq2x) to the value.
std::filesystem::path programFolderWithPixelFactor(const std::filesystem::path& data, int factor)
{
    std::filesystem::create_directories(data);
    for (const auto& file : std::filesystem::directory_iterator(VYR_TEST_BIN_DIR)) {
        if (file.path().filename().string().starts_with("ZVKGrimtidedemo.dat")) {
            std::filesystem::create_symlink(file.path(), data / file.path().filename());
        }
    }
    std::string config = readFile(std::filesystem::path(VYR_TEST_BIN_DIR) / "ZVKGrimtidedemo.cfg.static");
    config.replace(config.find("hq2x=1"), 6, "hq2x=" + std::to_string(factor));
    writeFile(data / "ZVKGrimtidedemo.cfg.static", config);
    return data;
}

}  // namespace

TEST_F(GameRun, TwoPlayersAtOneKeyboardPausedSeeThePauseMenuOverTheGameWithBothHuds)
{
    smallWindow = false;
    constexpr int kPaused = 340;
    Script script;
    script.raw(roadToFlyMission("Ava")).click(95, 199, 301).raw(kNextAt100And120 + kPointerAside + kSkipTheStory);
    script.hold(200, 230, kSpace).hold(200, 230, kLeftShift).tap(300, kEscape);
    const int status = runScript(script.str(), kPaused + 1, "two-players-paused", {kPaused}, "0.04");
    ASSERT_TRUE(WIFEXITED(status)) << log();
    // The first player's client draws the pause menu over its picture of the game, with its HUD, and the second
    // player's client adds its own HUD: the score panels, light blue on the dark starfield, stand in the top left
    // and the top right corner.
    const std::string bmp = readFile(screenshot("two-players-paused", kPaused));
    const auto panel = [](int r, int g, int b) { return r + g + b > 200 && b > r; };
    EXPECT_GT(countIn(bmp, panel, 0, 0.12, 0, 0.12), 3000u) << "player 1's HUD";
    EXPECT_GT(countIn(bmp, panel, 0.88, 1, 0, 0.12), 3000u) << "player 2's HUD";
}

// The doubled-resolution set: a program folder whose static configuration asks for it (hq2x = 2) reads the ".hq2x"
// archives, shows its menus and plays a level planet from them.
TEST_F(GameRun, TheDoubledResolutionSetShowsTheMenusAndPlaysALevelPlanet)
{
    const std::filesystem::path data = programFolderWithPixelFactor(folder.path / "hq2x-program", 2);
    constexpr int kMenuShot = 90;
    constexpr int kGameShot = 330;
    constexpr int kFrameLimit = 340;
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory).key(200, kSpace, true);
    const int status = runScript(script.str(), kFrameLimit, "hq2x", {kMenuShot, kGameShot}, "0.04",
                                 {"--data-dir", data.string(), "--start-wave", "30"});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(logHas("HQ2X: 2"));
    EXPECT_TRUE(logHas("ContextNetManager::onStateChange(): State=7"));
    EXPECT_TRUE(logHas("Level loaded"));
    for (int shot : {kMenuShot, kGameShot}) {
        EXPECT_TRUE(showsAPicture(readFile(screenshot("hq2x", shot)))) << shot;
    }
}

// A pixel factor of 0 in the static configuration is taken as 1 everywhere, the fonts included: the menus and the
// game look exactly as with the shipped factor of 1.
TEST_F(GameRun, APixelFactorOfZeroShowsWhatTheFactorOneShows)
{
    smallWindow = false;
    constexpr int kMenuShot = 90;
    constexpr int kGameShot = 330;
    const std::string script = roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory;
    std::vector<pid_t> runs;
    for (int factor : {0, 1}) {
        const std::string name = "factor" + std::to_string(factor);
        const std::filesystem::path data = programFolderWithPixelFactor(folder.path / (name + "-program"), factor);
        std::vector<std::string> arguments =
            scriptArguments(script, kGameShot + 5, name, {kMenuShot, kGameShot}, "0.04", {"--data-dir", data.string()});
        std::filesystem::create_directories(folder.path / name);
        runs.push_back(startIn(folder.path / name, arguments));
    }
    for (pid_t run : runs) {
        const int status = finish(run);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    for (int shot : {kMenuShot, kGameShot}) {
        const std::string zero = readFile(screenshot("factor0", shot));
        EXPECT_TRUE(showsAPicture(zero)) << shot;
        EXPECT_TRUE(zero == readFile(screenshot("factor1", shot))) << "frame " << shot;
    }
}

// A solo game runs on the real clock here, as a player's does. The process is stopped in the middle of the first
// wave for longer than the network's five seconds of silence (as Ctrl+Z in a terminal or a hitch of the machine
// would stop it) and then goes on: its server and client live in the one process and stood still together, so the
// player stays in the game and the wave goes on.
TEST_F(GameRun, ASoloGameGoesOnAfterTheProcessStoodStillForSixSeconds)
{
    smallWindow = false;
    constexpr int kShotEvery = 100;
    constexpr int kLastShot = 30000;
    // Frames drawn after the stall before the game is looked at again.
    constexpr int kFramesAfter = 300;
    const std::filesystem::path scriptFile = folder.path / "stall.txt";
    writeFile(scriptFile, roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
    std::vector<std::string> arguments = {"--frames", "100000000", "--input-script", scriptFile.string()};
    const auto shot = [&](int frame) { return folder.path / ("stall-" + std::to_string(frame) + ".bmp"); };
    for (int frame = kShotEvery; frame <= kLastShot; frame += kShotEvery) {
        arguments.insert(arguments.end(), {"--screenshot-at", std::to_string(frame), shot(frame).string()});
    }
    const pid_t game = start(arguments);
    ASSERT_TRUE(waitForLine(game, folder.path, "Wave 0 begins")) << log();
    kill(game, SIGSTOP);
    int latest = 0;
    while (std::filesystem::exists(shot(latest + kShotEvery))) {
        latest += kShotEvery;
    }
    ASSERT_LT(latest + kFramesAfter, kLastShot);
    // The stall itself: the time it lasts is what is tested, not waited for.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    kill(game, SIGCONT);
    const int lookedAt = latest + kFramesAfter;
    ASSERT_TRUE(waitInFolder(
        folder.path, [&] { return std::filesystem::exists(shot(lookedAt)); }, workingOn(game)))
        << "the game did not draw frame " << lookedAt << " after the stall\n"
        << log();
    const std::string played = log();
    kill(game, SIGTERM);
    finish(game);
    for (const char* ending : {"Player 'Ava' left.", "Disconnected from server.", "State=8"}) {
        EXPECT_EQ(played.find(ending), std::string::npos) << ending << "\n" << played;
    }
    EXPECT_EQ(played.find("Wave 1 begins"), std::string::npos) << "still the first wave";
    // The player's green ship is still on the screen.
    std::filesystem::create_directories(artefacts());
    std::filesystem::copy_file(shot(lookedAt), screenshot("stall", lookedAt),
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_GT(countOf(readFile(shot(lookedAt)), greenPaint), 100u);
}

namespace {

class LevelBackdrop : public GameRun, public ::testing::WithParamInterface<int> {};

}  // namespace

// The planets with levels put a backdrop behind their scenery (water, storm cloud, the descent to the earth), so
// however the level's camera turns and climbs in the middle of a wave, no part of the view is left black.
TEST_P(LevelBackdrop, MidWaveFramesShowNoBlackGaps)
{
    const int wave = GetParam();
    const std::string bmp = bossWavePicture(wave, "backdrop-" + std::to_string(wave), 600, 620);
    const size_t black = countOf(bmp, [](int r, int g, int b) { return r + g + b < 8; });
    EXPECT_LT(black, bmp.size() / 3 / 100) << "wave " << wave;
}

INSTANTIATE_TEST_SUITE_P(Planets, LevelBackdrop, ::testing::Values(35, 77, 101, 105));

namespace {

// A solo game whose player, with the debug code on, opens the console in the first wave and types the test
// commands, each ended by Return; run with or without the test hooks.
class TestHooks : public GameRun, public ::testing::WithParamInterface<bool> {};

}  // namespace

// A player's game (the debug code on, no --test-hooks) answers the test commands as any word the console does not
// know, and its log follows the game by the game's own lines alone; the scripted test mode's hooks give both.
TEST_P(TestHooks, OnlyTheTestModeTakesTheTestCommandsAndLogsTheWavesAndStories)
{
    testHooks = GetParam();
    constexpr int kFrameLimit = 700;
    Script script = intoTheGameWithThePointerCentred();
    script.key(300, kLeftShift, true).tap(301, kGrave).key(303, kLeftShift, false);
    for (const char* command : {"god", "weapon 8 20", "damage 50", "screen"}) {
        // The carriage return (Return's character) ends the line before the comment.
        script.raw("310 text " + std::string(command) + "\r# Return\n");
    }
    script.key(360, kLeftShift, true).tap(361, kGrave).key(363, kLeftShift, false);
    script.quitGameAndProgram(400);
    expectCleanExit(runScript(script.str(), kFrameLimit, testHooks ? "hooks" : "no-hooks", {}, "0.04"), kFrameLimit);
    expectGamePlayedAndQuit();
    const std::vector<std::string> answers =
        testHooks ? std::vector<std::string>{"> god: 1 players.", "> weapon 8 20: 1 players.",
                                             "> damage 50: 1 players.", "> Usage: screen NAME"}
                  : std::vector<std::string>{"> Unknown command: god", "> Unknown command: weapon 8 20",
                                             "> Unknown command: damage 50", "> Unknown command: screen"};
    for (const std::string& answer : answers) {
        EXPECT_TRUE(logHas(answer)) << answer << "\n" << log();
    }
    for (const char* line : {"Story 1: 6 scenes.", "Wave 0 begins: "}) {
        EXPECT_EQ(logHas(line), testHooks) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, TestHooks, ::testing::Bool());

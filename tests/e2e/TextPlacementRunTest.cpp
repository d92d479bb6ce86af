// Every text of every screen lies inside the screen and clear of the other texts of its screen, in each of the ten
// languages, at the virtual size and in a wide mode: the real program lists the texts it draws in chosen frames
// (--text-rects-at) while an input script and debug console commands open the screens one after another.
#include <fstream>
#include <set>
#include <sstream>

#include "GameScript.h"
#include "NetworkNamespace.h"
#include "ProgramFixture.h"
#include "SavedConfiguration.h"
#include "SavedProfiles.h"
#include "appdata/GameIds.h"
#include "core/TextUtils.h"
#include "language/GameTexts.h"
#include "language/TextIds.h"
#include "support/LoopbackHttpServer.h"

namespace {

// A text, an opaque panel or the frame of a field, a button or a board as the program listed it, in drawing order:
// its rectangle in virtual units (origin bottom left) and the text's words.
struct PlacedText {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    std::string text;
    bool cover = false;
    bool frame = false;
};

struct Placement {
    float width = 0;
    float height = 0;
    std::vector<PlacedText> texts;
};

Placement readPlacement(const std::filesystem::path& file)
{
    Placement placement;
    std::ifstream in(file);
    std::string line;
    std::string word;
    if (std::getline(in, line)) {
        std::istringstream(line) >> word >> placement.width >> placement.height;
    }
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        PlacedText placed;
        fields >> word >> placed.left >> placed.bottom >> placed.right >> placed.top;
        placed.cover = word == "cover";
        placed.frame = word == "frame";
        std::getline(fields >> std::ws, placed.text);
        placement.texts.push_back(placed);
    }
    return placement;
}

// The text of a row of the language's table, as the program lists the texts it draws.
std::string rowText(int language, int32_t id)
{
    for (const TextRow& row : languageRows(language)) {
        if (row.id == id) {
            return wideToUtf8(row.text);
        }
    }
    return {};
}

// Whether the placement shows the text.
bool shows(const Placement& placement, const std::string& text)
{
    return std::any_of(placement.texts.begin(), placement.texts.end(),
                       [&](const PlacedText& placed) { return !placed.cover && !placed.frame && placed.text == text; });
}

// Letters, not only spaces and controls.
bool isVisible(const std::string& text) { return text.find_first_not_of(" \t\r\n") != std::string::npos; }

// Rectangles may touch and share this much (virtual units) without counting as overlapping: rounding of scaled
// glyphs.
constexpr float kTolerance = 1.0f;

bool overlap(const PlacedText& a, const PlacedText& b)
{
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kTolerance &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > kTolerance;
}

// How a screen's texts must keep to its edges: all four; the sides only (lines that scroll up enter and leave at
// the top and bottom); top and bottom only (a strip that scrolls sideways); none (labels of a world the view moves
// over). Texts wholly beyond the edges are not seen and are left out everywhere.
enum class Edges { All, Sides, TopAndBottom, None };

// A moment of a run to look at: the screen shown, the frame its texts are listed in, and whether it has texts at all
// (the language screen shows flags only).
struct Moment {
    std::string screen;
    int frame = 0;
    Edges edges = Edges::All;
    bool hasTexts = true;
};

// The moment of a screen that a console command opens.
Moment screenMoment(const std::string& screen, int frame)
{
    const Edges edges = screen == "credits" ? Edges::Sides : screen == "unlockables" ? Edges::TopAndBottom : Edges::All;
    return {screen, frame, edges, screen != "language"};
}

bool isOnScreen(const PlacedText& placed, const Placement& placement)
{
    return placed.right > 0 && placed.left < placement.width && placed.top > 0 && placed.bottom < placement.height;
}

// Whether the text lies wholly on the panel.
bool isOn(const PlacedText& text, const PlacedText& panel)
{
    return text.left >= panel.left - kTolerance && text.right <= panel.right + kTolerance &&
           text.bottom >= panel.bottom - kTolerance && text.top <= panel.top + kTolerance;
}

// A text on a panel keeps this far (virtual units) from the panel's sides: nearer, its letters meet the panel's
// border (the level editor's value cells leave two units on either side).
constexpr float kPanelRoom = 1.5f;

// Whether the text on the panel comes nearer to its left or right side than kPanelRoom.
bool nearASide(const PlacedText& text, const PlacedText& panel)
{
    return text.left - panel.left < kPanelRoom || panel.right - text.right < kPanelRoom;
}

// Whether the text's middle lies on the frame: the frame's own label, if not one beside it.
bool centredOn(const PlacedText& text, const PlacedText& frame)
{
    const float x = (text.left + text.right) / 2;
    const float y = (text.bottom + text.top) / 2;
    return x >= frame.left && x <= frame.right && y >= frame.bottom && y <= frame.top;
}

// What is wrong with the texts of a moment: texts and frames that leave the screen, pairs of texts that overlap,
// texts that cross the edge of a frame (a frame drawn after them covers them in part, or they run into one drawn
// before them beside them), texts on a panel that come up to its sides. A text drawn twice or more over itself (a shadow, a relief) is
// one text. In a world view the labels of the world's objects stand centred on their objects, as the level places
// them, so only texts on panels must keep clear of the others.
std::vector<std::string> problemsOf(const Placement& placement, const Moment& moment)
{
    std::vector<std::string> problems;
    const std::string where = moment.screen + " (frame " + std::to_string(moment.frame) + "): ";
    std::vector<const PlacedText*> shown;
    std::vector<const PlacedText*> onPanels;
    std::vector<const PlacedText*> panels;
    std::vector<const PlacedText*> frames;
    // Texts, each with a frame that it crosses the edge of: a frame drawn after the text covers it in part, a text
    // beside a frame drawn before it runs into it (a caption into a button next to it).
    std::vector<std::pair<const PlacedText*, const PlacedText*>> covered;
    // Texts on a panel that come up to one of its sides, with the panel.
    std::vector<std::pair<const PlacedText*, const PlacedText*>> edgeOfPanel;
    for (const PlacedText& placed : placement.texts) {
        if (placed.cover) {
            panels.push_back(&placed);
            // A panel drawn over a text hides it, or puts it behind the panel's own texts; so with frames.
            std::erase_if(shown, [&](const PlacedText* text) { return overlap(*text, placed); });
            std::erase_if(frames, [&](const PlacedText* frame) { return overlap(*frame, placed); });
            std::erase_if(covered, [&](const auto& pair) { return overlap(*pair.second, placed); });
            std::erase_if(edgeOfPanel, [&](const auto& pair) { return overlap(*pair.first, placed); });
        } else if (placed.frame) {
            if (moment.edges == Edges::None || !isOnScreen(placed, placement)) {
                continue;
            }
            frames.push_back(&placed);
            for (const PlacedText* text : shown) {
                if (overlap(*text, placed) && !isOn(*text, placed)) {
                    covered.emplace_back(text, &placed);
                }
            }
        } else if (isVisible(placed.text) && isOnScreen(placed, placement)) {
            shown.push_back(&placed);
            for (const PlacedText* frame : frames) {
                if (overlap(placed, *frame) && !centredOn(placed, *frame)) {
                    covered.emplace_back(&placed, frame);
                }
            }
            for (const PlacedText* panel : panels) {
                if (isOn(placed, *panel)) {
                    onPanels.push_back(&placed);
                    if (nearASide(placed, *panel)) {
                        edgeOfPanel.emplace_back(&placed, panel);
                    }
                }
            }
        }
    }
    const auto isOnAPanel = [&](const PlacedText* text) {
        return std::find(onPanels.begin(), onPanels.end(), text) != onPanels.end();
    };
    std::vector<const PlacedText*> placedOnScreen = shown;
    placedOnScreen.insert(placedOnScreen.end(), frames.begin(), frames.end());
    for (const PlacedText* placed : placedOnScreen) {
        const bool sideways = placed->left < -kTolerance || placed->right > placement.width + kTolerance;
        const bool upOrDown = placed->bottom < -kTolerance || placed->top > placement.height + kTolerance;
        const bool sidesHold = moment.edges == Edges::All || moment.edges == Edges::Sides;
        const bool endsHold = moment.edges == Edges::All || moment.edges == Edges::TopAndBottom;
        const bool outside = (sidesHold && sideways) || (endsHold && upOrDown);
        if (outside) {
            std::ostringstream line;
            line << where << (placed->frame ? "a frame" : '"' + placed->text + '"') << " leaves the screen: "
                 << placed->left << ' ' << placed->bottom << ' ' << placed->right << ' ' << placed->top;
            problems.push_back(line.str());
        }
    }
    for (const auto& [text, frame] : covered) {
        std::ostringstream line;
        line << where << '"' << text->text << "\" crosses the edge of a frame: " << frame->left << ' ' << frame->bottom
             << ' ' << frame->right << ' ' << frame->top;
        problems.push_back(line.str());
    }
    for (const auto& [text, panel] : edgeOfPanel) {
        std::ostringstream line;
        line << where << '"' << text->text << "\" meets a side of its panel: " << text->left << ' ' << text->right
             << " on " << panel->left << ' ' << panel->right;
        problems.push_back(line.str());
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const bool worldLabels = moment.edges == Edges::None && !isOnAPanel(shown[i]) && !isOnAPanel(shown[j]);
            if (shown[i]->text != shown[j]->text && !worldLabels && overlap(*shown[i], *shown[j])) {
                problems.push_back(where + '"' + shown[i]->text + "\" overlaps \"" + shown[j]->text + '"');
            }
        }
    }
    return problems;
}

// The screens a console command opens, in this order, one every kScreenEvery frames.
const char* const kScreens[] = {
    "options",        "graphics",      "advancedgraphics", "sound",         "gameplay",   "controls",
    "controldevices", "controlmethod", "keyboard",         "keys1",         "keys2",      "joystick",
    "mousebuttons",   "language",      "country",          "customization", "entername",  "medals",
    "statistics",     "careertable",   "unlockables",      "flymission",    "solo",       "players",
    "netconfig",      "twoplayers",    "localnetwork",     "internet",      "networkwizard", "highscores",
    "highscoreoptions", "help",        "credits",
};
constexpr int kScreenEvery = 12;
// The listed frame of a screen: once it has faded in.
constexpr int kScreenSettles = 10;

// The language (its index) and the display mode of a run.
struct RunCase {
    int language;
    bool wide;
};

std::string caseName(const ::testing::TestParamInfo<RunCase>& info)
{
    return "Language" + std::to_string(info.param.language) + (info.param.wide ? "Wide" : "Virtual");
}

class TextPlacementRun : public ProgramTest, public ::testing::WithParamInterface<RunCase> {
protected:
    // The user configuration: the debug console unlocked, the language, a window of the virtual size or a wide
    // one, the frame-rate counter on, and a won campaign at the top of the high scores under a name as wide as its
    // column (the wave column beside it shows the word for a won campaign).
    void configure() const
    {
        {
            SavedConfiguration saved(folder.path);
            saved.configuration->set(GameConfiguration::Option::ShowFps, 1);
            saved.configuration->addHighScore(9876543, HighScoreEntry::kWaveCampaignWon, 2, true, 0,
                                              u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
            ASSERT_TRUE(saved.configuration->write());
        }
        const RunCase run = GetParam();
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg",
                  "[Vyr]\r\ndebugCode=52903\r\ndefaultLanguage=" + std::to_string(run.language) +
                      "\r\n[VyrGraphics]\r\nbFullScreen=0\r\nvideoModeWidth=" + (run.wide ? "1280" : "800") +
                      "\r\nvideoModeHeight=" + (run.wide ? "720" : "480") + "\r\n");
    }

    // The file that lists the texts of the frame.
    std::filesystem::path textList(int frame) const
    {
        return folder.path / ("texts-" + std::to_string(frame) + ".txt");
    }

    // Runs the script on the step with the moments' texts listed (and a screenshot of each kept under the prefix),
    // and checks every moment.
    void checkRun(const std::string& script, const std::vector<Moment>& moments, const std::string& step,
                  std::vector<std::string> more)
    {
        configure();
        std::string prefix = std::string("text-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(prefix.begin(), prefix.end(), '/', '-');
        std::vector<int> shots;
        for (const Moment& moment : moments) {
            const std::filesystem::path list = textList(moment.frame);
            more.insert(more.end(), {"--text-rects-at", std::to_string(moment.frame), list.string()});
            shots.push_back(moment.frame);
        }
        const int last = moments.back().frame + 1;
        const int status = runScript(script, last + 1, prefix, shots, step, more);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << log();
        for (const Moment& moment : moments) {
            const Placement placement = readPlacement(textList(moment.frame));
            EXPECT_EQ(std::any_of(placement.texts.begin(), placement.texts.end(),
                                  [](const PlacedText& placed) { return !placed.cover; }),
                      moment.hasTexts)
                << moment.screen;
            for (const std::string& problem : problemsOf(placement, moment)) {
                ADD_FAILURE() << problem;
            }
        }
    }

    // Plays a local-network game of two machines, the host listing its texts in the frames `listed` (its last one ends
    // the host's run), in a network namespace of the test's own. Each player goes past the intro and the name, to the
    // local-network options (opened by the console) and NEXT into the net manager; then a click now and then, which
    // skips the chapter's story and steers the ship in play, until `clicksUntil`. The host is the first to look for a
    // game; it finds none and hosts, and holds until the joiner starts in step with it (from then on the two keep
    // pace), so that every frame of the host's script meets the game at the same point on any machine. `hostLines`
    // are more script lines of the host. Returns the host's wait status. The namespace is the test's own network.
    int playLocalNetworkGame(const NetworkNamespace& network, const std::string& host, const std::string& joiner,
                             const std::string& hostLines, const std::vector<int>& listed, int clicksUntil)
    {
        const TempFolder joinerFolder;
        std::filesystem::create_directories(userFolderIn(joinerFolder.path));
        writeFile(userFolderIn(joinerFolder.path) / "ZVKGrimtidedemo.cfg", "[Vyr]\r\ndebugCode=52903\r\n");
        const auto road = [clicksUntil](const std::string& name) {
            Script script;
            script.raw("10 tap 57\n20 tap 57\n30 text " + name + "\n40 move 400 160\n42 click 400 160\n")
                .click(150, 705, 39);
            for (int frame = 400; frame < clicksUntil; frame += 50) {
                script.click(frame, 400, 300);
            }
            return script.str();
        };
        std::vector<std::string> more = sideBySide();
        more.insert(more.end(), {"--console-command-at", "100", "screen localnetwork"});
        for (int frame : listed) {
            more.insert(more.end(), {"--text-rects-at", std::to_string(frame), textList(frame).string()});
        }
        more.insert(more.end(), {"--hold-at", std::to_string(kJoinerStartsAt)});
        const pid_t hosting =
            startIn(folder.path,
                    scriptArguments(road(host) + hostLines, listed.back() + 2, "network-" + host, listed, "0.02", more),
                    network.launcher());
        const ::testing::AssertionResult held = holdsAt(hosting, folder.path, kJoinerStartsAt);
        if (!held) {
            ADD_FAILURE() << held.message();
        } else if (log().find("ContextNetManager::onStateChange(): State=3") == std::string::npos) {
            ADD_FAILURE() << "the host does not host by frame " << kJoinerStartsAt << "\n" << log();
        }
        std::vector<std::string> joinerArguments = sideBySide();
        joinerArguments.insert(joinerArguments.end(), {"--console-command-at", "100", "screen localnetwork"});
        const pid_t joining =
            startIn(joinerFolder.path,
                    scriptArguments(road(joiner), 20000, "network-" + joiner, {}, "0.02", joinerArguments),
                    network.launcher());
        EXPECT_TRUE(goesOnBeside(hosting, joining)) << "the joiner does not start\n" << logIn(joinerFolder.path);
        const int status = finish(hosting);
        kill(joining, SIGTERM);
        finish(joining);
        return status;
    }

    // The host's frame at which the joiner starts, in step with it: the host has hosted (a few seconds after its
    // NEXT at 150, when it found no game), and waits for it there.
    static constexpr int kJoinerStartsAt = 500;
};

}  // namespace

// The intro with its story scroll, the name entry, the main menu, every menu screen (the internet game's with its
// advanced options opened), and the level editor with its values panel (F2).
TEST_P(TextPlacementRun, MenusIntroAndEditor)
{
    constexpr int kScreensFrom = 610;
    std::vector<Moment> moments = {{"intro", 70},
                                   {"intro logo", 150},
                                   {"story scroll", 420, Edges::Sides},
                                   {"story scroll", 520, Edges::Sides},
                                   {"name entry", 560},
                                   {"main menu", 600}};
    std::vector<std::string> commands;
    Script script;
    int frame = kScreensFrom;
    for (const char* screen : kScreens) {
        commands.insert(commands.end(),
                        {"--console-command-at", std::to_string(frame), std::string("screen ") + screen});
        moments.push_back(screenMoment(screen, frame + kScreenSettles));
        if (std::string(screen) == "internet") {
            // The advanced options opened: a checkbox and the port's field, each with its caption, on one row.
            script.click(frame + 4, 420, 190);
        }
        frame += kScreenEvery;
    }
    commands.insert(commands.end(), {"--console-command-at", std::to_string(frame), "edit water"});
    moments.push_back({"level editor", frame + 20, Edges::None});
    moments.push_back({"level editor values", frame + 30, Edges::None});
    script.tap(5, kSpace).tap(540, kSpace).raw("570 text Ava\n").click(580, 400, 160).tap(frame + 25, 60);
    checkRun(script.str(), moments, "0.05", commands);
    const auto highScores = std::find_if(moments.begin(), moments.end(),
                                         [](const Moment& moment) { return moment.screen == "highscores"; });
    const std::string won = rowText(GetParam().language, TXT_HIGHSCOREWON);
    EXPECT_TRUE(shows(readPlacement(textList(highScores->frame)), won)) << "no won campaign's row shows " << won;
    const Placement mainMenu = readPlacement(textList(moments[5].frame));
    EXPECT_TRUE(std::any_of(mainMenu.texts.begin(), mainMenu.texts.end(), [&](const PlacedText& placed) {
        return placed.text.find('.') != std::string::npos && placed.right > mainMenu.width - 10 &&
               placed.top > mainMenu.height - 10;
    })) << "the frame-rate counter stands in the top right corner";
}

// The start after a crash, when the network wizard has never run: the crash report, the first screen shown, asks
// the player to run the wizard first and offers it in its middle item, whose caption its lines name.
TEST_P(TextPlacementRun, TheCrashReportBeforeTheNetworkWizard)
{
    constexpr int kShown = 40;
    std::filesystem::create_directories(userFolder());
    writeFile(userFolder() / "crash.ZVKGrimtidedemo.log", "the last run's log");
    checkRun("", {{"crash report", kShown}}, "0.05", {});
    const int language = GetParam().language;
    const Placement placement = readPlacement(textList(kShown));
    std::string wizard = rowText(language, TXT_NETWORKWIZARDDOTS);
    EXPECT_TRUE(shows(placement, wizard)) << readFile(textList(kShown));
    wizard.resize(wizard.find_last_not_of('.') + 1);
    const std::string first = rowText(language, TXT_ERRORREPORTWIZARD1);
    const std::string second = rowText(language, TXT_ERRORREPORTWIZARD2);
    EXPECT_TRUE(shows(placement, first) && shows(placement, second)) << readFile(textList(kShown));
    EXPECT_NE((first + ' ' + second).find(wizard), std::string::npos) << first << ' ' << second;
}

// The copyright line under the intro's logo is small print: centred, its line's foot ten units above the screen's
// bottom edge (its listed box starts a few units higher), and lower than the line that opens the intro, in the
// 800-pixel window ("-safe") as in a larger one.
TEST_F(ProgramTest, TheCopyrightUnderTheLogoIsSmallPrintAtTheBottom)
{
    smallWindow = false;
    for (const bool safe : {true, false}) {
        SCOPED_TRACE(safe ? "-safe" : "default window");
        // The -safe run saves its window in the configuration: the default window starts from a folder without it.
        std::filesystem::remove_all(folder.path / "Quorvane");
        const std::filesystem::path opening = folder.path / "opening.txt";
        const std::filesystem::path logo = folder.path / "logo.txt";
        std::vector<std::string> arguments = {"--text-rects-at", "350", opening.string(),
                                              "--text-rects-at", "580", logo.string()};
        if (safe) {
            arguments.push_back("-safe");
        }
        const int status = runScript("", 581, "copyright", {580}, "0.02", arguments);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
        const auto find = [](const Placement& placement, const std::string& words) {
            for (const PlacedText& placed : placement.texts) {
                if (placed.text.find(words) != std::string::npos) {
                    return placed;
                }
            }
            return PlacedText{};
        };
        const Placement shown = readPlacement(logo);
        const PlacedText line = find(readPlacement(opening), "presents");
        const PlacedText copyright = find(shown, "Copyright");
        ASSERT_GT(copyright.top, copyright.bottom) << "no copyright line";
        EXPECT_NEAR(copyright.bottom, 10, 4);
        EXPECT_NEAR((copyright.left + copyright.right) / 2, shown.width / 2, kTolerance);
        EXPECT_LT(copyright.top - copyright.bottom, line.top - line.bottom);
    }
}

// A one-player campaign opens with the first chapter's story, five scenes that Space steps through, and then the
// mission progress: its title is drawn whole, at the large font's full size, in French (the longest) as in
// English, and the side panels beside it begin below its letters.
TEST_F(ProgramTest, TheMissionProgressTitleIsDrawnWholeAtFullSize)
{
    constexpr int kShown = 400;
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120);
    for (int frame = 200; frame <= 320; frame += 30) {
        script.tap(frame, kSpace);
    }
    std::vector<PlacedText> titles;
    std::vector<PlacedText> sidePanels;
    for (const auto& [language, name] : {std::pair{0, "Mission Progress"}, {1, "Progression de la mission"}}) {
        const std::string title = name;
        std::filesystem::remove_all(folder.path / "Quorvane");
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg",
                  "[Vyr]\r\ndefaultLanguage=" + std::to_string(language) + "\r\n");
        const std::filesystem::path list = folder.path / "mission-progress.txt";
        const int status = runScript(script.str(), kShown + 1, "mission-progress-" + std::to_string(language), {kShown},
                                     "0.04", {"--text-rects-at", std::to_string(kShown), list.string()});
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
        const Placement placement = readPlacement(list);
        const auto found = std::find_if(placement.texts.begin(), placement.texts.end(),
                                        [&](const PlacedText& placed) { return placed.text == title; });
        ASSERT_NE(found, placement.texts.end()) << title << " is not shown\n" << readFile(list);
        titles.push_back(*found);
        for (const PlacedText& placed : placement.texts) {
            if (placed.cover && placed.top > placement.height / 2 && placed.right - placed.left < placement.width / 3) {
                sidePanels.push_back(placed);
            }
        }
    }
    const float height = titles[0].top - titles[0].bottom;
    EXPECT_NEAR(titles[1].top - titles[1].bottom, height, kTolerance) << "the French title is squeezed";
    EXPECT_GT(titles[1].right - titles[1].left, titles[0].right - titles[0].left);
    ASSERT_FALSE(sidePanels.empty());
    for (const PlacedText& panel : sidePanels) {
        // The foot of the title's box is room for descenders; the letters stand on the line a fifth of it up.
        EXPECT_LT(panel.top, titles[1].bottom + height / 5) << "a side panel reaches up over the title's letters";
    }
}

// A campaign of two players at one machine from its start (the fly-mission screen's second row, then its options
// screen): the first chapter's cutscene with a speech bubble, the HUD with both players' panels and the pause
// overlay.
TEST_P(TextPlacementRun, CutsceneHudAndPause)
{
    Script script;
    script.raw(roadToFlyMission("Ava"))
        .click(92, 200, 302)
        .raw(kNextAt100And120 + kPointerAside)
        .tap(420, kEscape)
        .tap(520, kEscape);
    checkRun(script.str(), {{"cutscene bubble", 400}, {"hud", 500}, {"pause", 560}}, "0.04", {});
}

// A one-player campaign started in the last chapter's waves opens with the story after the Earth, whose four scenes
// Space steps through, and then the mission progress: it names all four artifacts, and labels the row of
// unlockables. No text on its panels comes up to a panel's side, and the row's label keeps clear of the first lock.
TEST_P(TextPlacementRun, TheMissionProgressWithEveryArtifact)
{
    constexpr int kShown = 400;
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120);
    for (int frame = 200; frame <= 290; frame += 30) {
        script.tap(frame, kSpace);
    }
    checkRun(script.str(), {{"mission progress", kShown}}, "0.04", {"--start-wave", "115"});
    const int language = GetParam().language;
    const Placement placement = readPlacement(textList(kShown));
    for (int32_t artifact = 0; artifact < 4; ++artifact) {
        const std::string name = rowText(language, TXT_ARTIFACT0 + artifact);
        EXPECT_TRUE(shows(placement, name)) << "no row names " << name << "\n" << readFile(textList(kShown));
    }
    const std::string label = rowText(language, TXT_MISSIONPROGRESSUNLOCKABLES);
    EXPECT_TRUE(shows(placement, label)) << "the unlockables are not labelled " << label;
}

// A pilot who has the hardest difficulty: on the solo screen each difficulty shows its hint while the pointer rests
// on it, one line along the bottom edge between BACK and NEXT.
TEST_P(TextPlacementRun, TheDifficultiesHints)
{
    constexpr int kOpened = 100;
    {
        SavedProfiles saved(folder.path);
        saved.profiles->addProfile(u"Ava");
        ProfileData& pilot = saved.profiles->getCurrentProfile();
        pilot.unlockablePurchased[unlockables::kTopDifficulty] = 1;
        pilot.unlockableSwitch[unlockables::kTopDifficulty] = 1;
        ASSERT_TRUE(saved.profiles->save());
    }
    std::vector<Moment> moments;
    Script script;
    script.tap(10, kSpace).tap(20, kSpace);
    // The difficulties stand one under the other, 40 units apart, left of the screen's middle; the pointer comes
    // onto each from just above it.
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        const int frame = kOpened + 20 + 10 * difficulty;
        const int y = 215 - 40 * difficulty;
        script.raw(std::to_string(frame) + " move 352 " + std::to_string(y + 10) + "\n" + std::to_string(frame + 1) +
                   " move 352 " + std::to_string(y) + "\n");
        moments.push_back({"solo, pointer on difficulty " + std::to_string(difficulty), frame + 5});
    }
    checkRun(script.str(), moments, "0.05", {"--console-command-at", std::to_string(kOpened), "screen solo"});
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        const std::string hint = rowText(GetParam().language, TXT_DIFFICULTY0HINT + difficulty);
        const std::filesystem::path list = textList(moments[static_cast<size_t>(difficulty)].frame);
        EXPECT_TRUE(shows(readPlacement(list), hint)) << "no hint " << hint << "\n" << readFile(list);
    }
}

// The mouse screen's three choices show their arrows while the pointer is on them: in languages with long button
// names the arrows keep clear of the first and last letters. The pointer rests on each choice in turn, from the one
// at its lowest value (its right arrow shows) through the middle one (both) to the one at its highest (its left);
// it comes onto each from just above it.
using LongChoicesTextPlacementRun = TextPlacementRun;

TEST_P(LongChoicesTextPlacementRun, TheMouseButtonsArrowsKeepClearOfTheirValues)
{
    constexpr int kOpened = 100;
    std::vector<Moment> moments;
    Script script;
    script.tap(10, kSpace).tap(20, kSpace).raw("30 text Ava\n").tap(40, kReturn);
    for (const int row : {1, 0, -1}) {
        const int frame = kOpened + 30 + 20 * static_cast<int>(moments.size());
        const int y = 240 + 50 * row;
        script.raw(std::to_string(frame) + " move 400 " + std::to_string(y + 10) + "\n" + std::to_string(frame + 1) +
                   " move 400 " + std::to_string(y) + "\n");
        moments.push_back({"mousebuttons, pointer on row " + std::to_string(row), frame + 10});
    }
    checkRun(script.str(), moments, "0.05", {"--console-command-at", std::to_string(kOpened), "screen mousebuttons"});
    for (const Moment& moment : moments) {
        const Placement placement = readPlacement(textList(moment.frame));
        // The arrow glyphs (character codes 7 and 8, listed as their control pictures) are drawn, the choice under
        // the pointer being lit.
        EXPECT_TRUE(
            std::any_of(placement.texts.begin(), placement.texts.end(),
                        [](const PlacedText& placed) { return placed.text == "\u2407" || placed.text == "\u2408"; }))
            << moment.screen << " shows no arrow\n"
            << readFile(textList(moment.frame));
    }
}

INSTANTIATE_TEST_SUITE_P(PolishAndRussian, LongChoicesTextPlacementRun,
                         ::testing::Values(RunCase{5, false}, RunCase{7, false}, RunCase{7, true}), caseName);

// The network game options, the screen every two-player, local-network and internet game starts from: its title
// is read whole in every language, in the 800-pixel window ("-safe"), at the virtual size and wide. No frame of the rows
// below reaches its letters, nor their descenders, which go down a fifth of the listed box's height below its foot.
class NetworkOptionsTitle : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(NetworkOptionsTitle, NoFrameReachesTheTitlesLetters)
{
    constexpr int kOpenedFrom = 60;
    const char* const screens[] = {"twoplayers", "localnetwork", "internet"};
    // The window: "-safe", one of the virtual size, a wide one.
    const struct {
        const char* name;
        std::string graphics;
        std::vector<std::string> parameters;
    } windows[] = {{"safe", "", {"-safe"}},
                   {"virtual", "bFullScreen=0\r\nvideoModeWidth=800\r\nvideoModeHeight=480\r\n", {}},
                   {"wide", "bFullScreen=0\r\nvideoModeWidth=1280\r\nvideoModeHeight=720\r\n", {}}};
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        std::filesystem::remove_all(folder.path / "Quorvane");
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg",
                  "[Vyr]\r\ndebugCode=52903\r\ndefaultLanguage=" + std::to_string(GetParam()) +
                      "\r\n[VyrGraphics]\r\n" + window.graphics);
        std::vector<std::string> more = window.parameters;
        std::vector<Moment> moments;
        for (const char* screen : screens) {
            const int frame = kOpenedFrom + kScreenEvery * static_cast<int>(moments.size());
            moments.push_back(screenMoment(screen, frame + kScreenSettles));
            const std::filesystem::path list = folder.path / (std::string(screen) + ".txt");
            more.insert(more.end(), {"--console-command-at", std::to_string(frame), std::string("screen ") + screen,
                                     "--text-rects-at", std::to_string(moments.back().frame), list.string()});
        }
        const std::string prefix = "options-title-" + std::to_string(GetParam()) + "-" + window.name;
        const int status = runScript("10 tap 57\n20 tap 57\n30 text Ava\n40 tap 28\n", moments.back().frame + 1, prefix,
                                     {moments.back().frame}, "0.05", more);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
        for (const Moment& moment : moments) {
            const Placement placement = readPlacement(folder.path / (moment.screen + ".txt"));
            std::vector<PlacedText> texts;
            std::copy_if(placement.texts.begin(), placement.texts.end(), std::back_inserter(texts),
                         [](const PlacedText& placed) { return !placed.frame && !placed.cover; });
            ASSERT_FALSE(texts.empty()) << moment.screen;
            // The title is the highest text; its drop shadow is drawn lower.
            const PlacedText highest =
                *std::max_element(texts.begin(), texts.end(),
                                  [](const PlacedText& a, const PlacedText& b) { return a.top < b.top; });
            PlacedText title = highest;
            for (const PlacedText& text : texts) {
                if (text.text == title.text) {
                    title.bottom = std::min(title.bottom, text.bottom);
                }
            }
            EXPECT_LE(title.top, placement.height) << moment.screen;
            const float feet = title.bottom - (highest.top - highest.bottom) / 5;
            for (const PlacedText& frame : placement.texts) {
                const bool below = frame.right > title.left && frame.left < title.right;
                EXPECT_FALSE(frame.frame && below && frame.top > feet)
                    << moment.screen << ": a frame reaches up to " << frame.top << ", over the letters of \""
                    << title.text << "\" down to " << feet;
            }
            for (const std::string& problem : problemsOf(placement, moment)) {
                ADD_FAILURE() << problem;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, NetworkOptionsTitle, ::testing::Range(0, 10));

// Local-network games of two machines.
using NetworkTextPlacementRun = TextPlacementRun;

// The host's HUD shows both players on the scoreboard, which keeps to the screen.
TEST_P(NetworkTextPlacementRun, TheScoreboardOfALocalNetworkGame)
{
    NetworkNamespace network;
    if (!network.ready) {
        GTEST_SKIP() << network.reason;
    }
    configure();
    const std::vector<int> shots = {1500, 1700, 1900};
    const int status = playLocalNetworkGame(network, "Ava", "Bea", "", shots, 1900);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    bool scoreboardSeen = false;
    for (int shot : shots) {
        const Placement placement = readPlacement(textList(shot));
        scoreboardSeen |= std::any_of(placement.texts.begin(), placement.texts.end(), [&](const PlacedText& p) {
            return p.frame && p.top > placement.height - 10 && p.left > placement.width / 2;
        });
        for (const std::string& problem : problemsOf(placement, {"network game", shot})) {
            ADD_FAILURE() << problem;
        }
    }
    EXPECT_TRUE(scoreboardSeen) << "no scoreboard in the host's HUD\n" << log();
}

namespace {

// The script of a player who chats the line every 100 frames from `from` up to frame 1700: T, the text, and Return
// `sendAfter` frames after the T.
std::string chatsEveryTwoSeconds(int from, const std::string& line, int sendAfter)
{
    std::ostringstream lines;
    for (int frame = from; frame < 1700; frame += 100) {
        lines << frame << " tap 20\n" << frame + 10 << " text " << line << "\n" << frame + sendAfter << " tap 28\n";
    }
    return lines.str();
}

// Every twentieth frame from `first` to `last`, the frames whose texts are listed.
std::vector<int> everyTwentiethFrame(int first, int last)
{
    std::vector<int> frames;
    for (int frame = first; frame <= last; frame += 20) {
        frames.push_back(frame);
    }
    return frames;
}

} // namespace

// The first wave's hint (the chat key), the pause menu's hints and the network's message list share the bottom edge:
// while a hint shows, the list stands over it instead of running over it. The host chats a long line (wide letters)
// every two seconds from the time its game may begin, so that the list holds one whenever the hint shows; later it
// pauses with the pointer on Quit, whose hint shows, and chats on. The texts are listed every 20 frames, and the
// frames that show a chat line with a hint, and no chat line open, are checked.
TEST_P(NetworkTextPlacementRun, TheMessageListStandsOverTheHints)
{
    NetworkNamespace network;
    if (!network.ready) {
        GTEST_SKIP() << network.reason;
    }
    configure();
    std::ostringstream lines;
    lines << chatsEveryTwoSeconds(800, "WMWMWMWMWMWMWMWMWMWMWMWMW", 45) << "1460 tap 1\n1480 move 400 239\n";
    const std::vector<int> listed = everyTwentiethFrame(800, 1780);
    const int status = playLocalNetworkGame(network, "MWMWMWMWMW", "Bea", lines.str(), listed, 750);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    int withTheGamesHint = 0;
    int withTheMenusHint = 0;
    for (int frame : listed) {
        const Placement placement = readPlacement(textList(frame));
        const auto any = [&](auto is) { return std::any_of(placement.texts.begin(), placement.texts.end(), is); };
        const bool gamesHint = any([](const PlacedText& p) { return p.text == "T"; });
        // The chosen item's hint: one line centred on the bottom edge.
        const bool menusHint = any([&](const PlacedText& p) {
            return p.bottom < 8 && std::abs((p.left + p.right) / 2 - placement.width / 2) < 2;
        });
        const bool chatLine = any([](const PlacedText& p) { return p.text.starts_with("MWMWMWMWMW: "); });
        const bool chatOpen = any([](const PlacedText& p) { return p.cover && p.bottom < 0; });
        if (!chatLine || chatOpen || !(gamesHint || menusHint)) {
            continue;
        }
        withTheGamesHint += gamesHint;
        withTheMenusHint += menusHint;
        // The other players' pointers, with their names, stand where they point: over the menu too; the chat's
        // speech bubble flies with the ship, over the message lines too.
        for (const std::string& problem : problemsOf(placement, {"network game", frame})) {
            if (problem.find("MWMWMWMWMW: WMWMWMWMWMWM") != std::string::npos) {
                ADD_FAILURE() << problem;
            }
        }
    }
    EXPECT_GT(withTheGamesHint, 0) << "no frame shows the game's hint and a chat line together\n" << log();
    EXPECT_GT(withTheMenusHint, 0) << "no frame shows the pause menu's hint and a chat line together\n" << log();
}

// The host's player steers the ship into the top right corner of the view and then chats every two seconds: the
// speech bubble, which grows right and up from beside the ship, moves in from the edges and out from under the
// scoreboard there, and shows the line whole on the screen in every frame that shows it. The texts are listed every 20 frames.
TEST_P(NetworkTextPlacementRun, AChatsSpeechBubbleAtTheCornerOfTheViewShowsWhole)
{
    NetworkNamespace network;
    if (!network.ready) {
        GTEST_SKIP() << network.reason;
    }
    configure();
    std::ostringstream lines;
    for (int frame = 760; frame < 1000; frame += 20) {
        lines << frame << " click 799 479\n";
    }
    lines << chatsEveryTwoSeconds(1000, "hi back from B", 40);
    const std::vector<int> listed = everyTwentiethFrame(1060, 1760);
    const int status = playLocalNetworkGame(network, "Ava", "Bea", lines.str(), listed, 750);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    int shown = 0;
    for (int frame : listed) {
        const Placement placement = readPlacement(textList(frame));
        const auto bubble = std::find_if(placement.texts.begin(), placement.texts.end(),
                                         [](const PlacedText& p) { return p.text == "hi back from B"; });
        if (bubble == placement.texts.end()) {
            continue;
        }
        ++shown;
        EXPECT_GT(bubble->right, placement.width * 3 / 4) << "the ship is at the right edge, frame " << frame;
        EXPECT_GE(bubble->left, 0) << frame;
        EXPECT_GE(bubble->bottom, 0) << frame;
        EXPECT_LE(bubble->right, placement.width) << frame;
        EXPECT_LE(bubble->top, placement.height) << frame;
        // No panel of the HUD, drawn after the world, lies over the line: the scoreboard stands in this corner.
        const auto over = std::find_if(bubble + 1, placement.texts.end(), [&](const PlacedText& p) {
            return (p.frame || p.cover) && overlap(*bubble, p);
        });
        EXPECT_EQ(over, placement.texts.end()) << "a panel covers the line in frame " << frame << ": " << over->left
                                               << ' ' << over->bottom << ' ' << over->right << ' ' << over->top;
    }
    EXPECT_GT(shown, 0) << "no frame shows the speech bubble\n" << log();
}

// A web service that refuses an upload (with a long reason without spaces, which is not shown): the upload screen's
// texts (its status, the advice to check the connection, that it failed) stay on the screen and clear of the others,
// in the 800-pixel window and a wide one.
TEST_F(ProgramTest, ARefusedUploadsTextsStayOnTheUploadScreen)
{
    const std::string reason = "Refused:" + std::string(56, 'W') + std::string(56, 'm');
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "800 pixels");
        std::filesystem::remove_all(folder.path / "Quorvane");
        LoopbackHttpServer service(LoopbackHttpServer::reply(403, reason + "\n"));
        leavePilotFromBefore(folder.path, u"Veteran");
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg",
                  "[Online]\r\nwebService=" + wideToUtf8(service.address()) +
                      "\r\n[VyrGraphics]\r\nbFullScreen=0\r\nvideoModeWidth=" + (wide ? "1280" : "800") +
                      "\r\nvideoModeHeight=" + (wide ? "720" : "480") + "\r\n");
        const std::filesystem::path list = folder.path / "refused.txt";
        const std::string prefix = std::string("refused-") + (wide ? "wide" : "virtual");
        // Each frame's list replaces the one before: the last one written is that of the frame the run closed after.
        const LoggedRun run =
            runUntilLogged(kToTheCareerUpload, prefix, kCareerUploadSent, "> Failed.", [&](int frame) {
                return std::vector<std::string>{"--text-rects-at", std::to_string(frame), list.string()};
            });
        ASSERT_NE(run.frame, 0);
        ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n" << log();
        const Placement placement = readPlacement(list);
        std::set<std::string> shown;
        for (const PlacedText& placed : placement.texts) {
            shown.insert(placed.text);
            EXPECT_EQ(placed.text.find("WWW"), std::string::npos) << "the service's reason is shown";
        }
        EXPECT_TRUE(shown.count("Failed with HTTP status code 403")) << readFile(list);
        EXPECT_TRUE(shown.count("Failed.")) << readFile(list);
        for (const std::string& problem : problemsOf(placement, {"career upload", run.frame})) {
            ADD_FAILURE() << problem;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TwoLanguages, NetworkTextPlacementRun,
                         ::testing::Values(RunCase{0, true}, RunCase{1, false}), caseName);

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextPlacementRun,
                         ::testing::Values(RunCase{0, false}, RunCase{1, false}, RunCase{2, false}, RunCase{3, false},
                                           RunCase{4, false}, RunCase{5, false}, RunCase{6, false}, RunCase{7, false},
                                           RunCase{8, false}, RunCase{9, false}, RunCase{0, true}, RunCase{1, true},
                                           RunCase{2, true}, RunCase{3, true}, RunCase{4, true}, RunCase{5, true},
                                           RunCase{6, true}, RunCase{7, true}, RunCase{8, true}, RunCase{9, true}),
                         caseName);

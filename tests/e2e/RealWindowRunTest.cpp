// The program in a real window on a virtual X server with a window manager, driven as a player drives it: the
// pointer and the keys come from xdotool, not from an input script. Skipped, with the reason, where no X server
// can start.
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "GameScript.h"
#include "ProgramFixture.h"
#include "ShownTexts.h"
#include "XDisplay.h"

namespace {

// Shares of the window's width and height (from the top left) as screen pixels of the 1280 x 800 display, which
// the full-screen window covers.
std::string screenX(double share) { return std::to_string(static_cast<int>(share * 1280)); }
std::string screenY(double share) { return std::to_string(static_cast<int>(share * 800)); }

// A 24-bit BMP's pixels, read as rows from the top.
struct Picture {
    explicit Picture(const std::string& bmp)
    {
        if (bmp.size() >= 54 && bmp.compare(0, 2, "BM") == 0) {
            width = static_cast<uint8_t>(bmp[18]) | static_cast<uint8_t>(bmp[19]) << 8;
            height = static_cast<uint8_t>(bmp[22]) | static_cast<uint8_t>(bmp[23]) << 8;
            data = bmp;
        }
    }
    // The pixel's colour as 0xRRGGBB, or -1 outside the picture.
    int colour(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return -1;
        }
        const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
        const size_t at = 54 + static_cast<size_t>(height - 1 - y) * stride + static_cast<size_t>(x) * 3;
        if (at + 3 > data.size()) {
            return -1;
        }
        return static_cast<uint8_t>(data[at + 2]) << 16 | static_cast<uint8_t>(data[at + 1]) << 8 |
               static_cast<uint8_t>(data[at]);
    }
    // Whether the colour test (red, green, blue) picks the pixel; none outside the picture does.
    template <class Pick>
    bool is(int x, int y, Pick pick) const
    {
        const int c = colour(x, y);
        return c >= 0 && pick(c >> 16, c >> 8 & 0xFF, c & 0xFF);
    }
    // Whether the pixel is light: the white pointer, not the dark panel under it.
    bool light(int x, int y) const
    {
        return is(x, y, [](int r, int g, int b) { return r > 170 && g > 170 && b > 170; });
    }
    int width = 0;
    int height = 0;
    std::string data;
};

// What the X server's screen shows, read as a picture.
struct ScreenPicture {
    // Whether the pixel is light, as Picture::light; none outside the screen is.
    bool light(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) {
            return false;
        }
        const uint32_t c = screen.at(x, y);
        return (c >> 16) > 170 && (c >> 8 & 0xFF) > 170 && (c & 0xFF) > 170;
    }
    XDisplay::Screen screen;
};

// The topmost pixel (the leftmost of that row) of the light shape that covers a pixel near `x`, `y`, looked for
// within `reach` pixels: the tip of the pointer's arrow drawn there.
template <class Shown>
std::optional<std::pair<int, int>> tipOfShapeNear(const Shown& picture, int x, int y, int reach)
{
    std::vector<std::pair<int, int>> open;
    for (int r = 0; r <= 6 && open.empty(); ++r) {
        for (int dy = -r; dy <= r && open.empty(); ++dy) {
            for (int dx = -r; dx <= r && open.empty(); ++dx) {
                if (picture.light(x + dx, y + dy)) {
                    open.emplace_back(x + dx, y + dy);
                }
            }
        }
    }
    if (open.empty()) {
        return std::nullopt;
    }
    std::set<std::pair<int, int>> seen(open.begin(), open.end());
    std::pair<int, int> tip = open.front();
    while (!open.empty()) {
        const auto [px, py] = open.back();
        open.pop_back();
        if (py < tip.second || (py == tip.second && px < tip.first)) {
            tip = {px, py};
        }
        for (const auto& [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}}) {
            if (std::abs(nx - x) <= reach && std::abs(ny - y) <= reach && picture.light(nx, ny) &&
                seen.insert({nx, ny}).second) {
                open.emplace_back(nx, ny);
            }
        }
    }
    return tip;
}

// Expects the point found to lie within `reach` pixels of `x`, `y` either way; `missing` says what was not found.
void expectPointNear(const std::optional<std::pair<int, int>>& point, int x, int y, int reach, const char* missing)
{
    ASSERT_TRUE(point) << missing;
    EXPECT_NEAR(point->first, x, reach);
    EXPECT_NEAR(point->second, y, reach);
}

class RealWindowRun : public InARealWindow<ProgramTest> {
protected:
    // The file that lists the texts of the frame.
    std::filesystem::path list(int frame) const { return folder.path / ("texts-" + std::to_string(frame) + ".txt"); }
    // The picture the program keeps of its frame `shot` under the prefix, once it has ended after it.
    Picture lastPicture(pid_t game, const std::string& prefix, int shot)
    {
        EXPECT_TRUE(waitForFile(screenshot(prefix, shot))) << log();
        finishHeld(game);
        return Picture(readFile(screenshot(prefix, shot)));
    }
};

// The pause menu's panel, a large dark blue box.
bool pausePanel(int r, int g, int b) { return std::abs(r - 32) <= 4 && std::abs(g - 48) <= 4 && std::abs(b - 72) <= 4; }

// How often the text stands in the log.
int occurrences(const std::string& log, const std::string& text)
{
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
        ++count;
    }
    return count;
}

// The seconds the log's last "Discarded time is now" line gives, or -1.
double discardedTime(const std::string& log)
{
    const std::string line = "Discarded time is now ";
    const size_t at = log.rfind(line);
    return at == std::string::npos ? -1 : std::stod(log.substr(at + line.size()));
}

using SmallScreenRun = InARealWindow<ProgramTest, 1024, 600>;

// Numbers that a command printed after the label, as "LABEL: a, b, c" or "LABEL: a"; empty when it did not.
std::vector<int> numbersAfter(const std::string& output, const std::string& label)
{
    std::vector<int> numbers;
    const size_t at = output.find(label);
    if (at == std::string::npos) {
        return numbers;
    }
    std::istringstream line(output.substr(at + label.size(), output.find('\n', at) - at - label.size()));
    std::string word;
    while (line >> word) {
        numbers.push_back(std::atoi(word.c_str()));
    }
    return numbers;
}

// The file in the folder that lists the texts of the frame, under the name.
std::filesystem::path textsFile(const std::filesystem::path& folder, const std::string& name, int frame)
{
    return folder / (name + "-" + std::to_string(frame) + ".txt");
}

// The arguments that list the texts of each frame after `since` up to `until` in the folder's files under the name.
std::vector<std::string> listingAfter(const std::filesystem::path& folder, const std::string& name, int since,
                                      int until)
{
    std::vector<std::string> arguments;
    for (int listed = since + 1; listed <= until; ++listed) {
        arguments.insert(arguments.end(), {"--text-rects-at", std::to_string(listed), textsFile(folder, name, listed).string()});
    }
    return arguments;
}

// The texts of the last frame drawn up to `until` of those listed after `since` in the folder's files under the
// name; empty when none was drawn.
std::string lastListedIn(const std::filesystem::path& folder, const std::string& name, int since, int until)
{
    for (int listed = until; listed > since; --listed) {
        if (std::filesystem::exists(textsFile(folder, name, listed))) {
            return readFile(textsFile(folder, name, listed));
        }
    }
    return {};
}

// Without a window manager nobody carries out the game's request for full screen: the game makes its window cover
// the screen itself.
using WithoutAWindowManager = InARealWindow<ProgramTest, 1280, 800, false>;

// A shape of a text list: a "KIND LEFT BOTTOM RIGHT TOP [TEXT]" line (virtual units, origin bottom left).
struct ListedShape {
    std::string kind;
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    std::string text;
    std::pair<double, double> centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

std::vector<ListedShape> listedShapes(const std::string& list)
{
    std::vector<ListedShape> shapes;
    std::istringstream lines(list);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        ListedShape shape;
        if (words >> shape.kind >> shape.left >> shape.bottom >> shape.right >> shape.top) {
            std::getline(words >> std::ws, shape.text);
            shapes.push_back(shape);
        }
    }
    return shapes;
}

// The centre of the first text drawn as `text` in a text list.
std::optional<std::pair<double, double>> centreOfText(const std::string& list, const std::string& text)
{
    for (const ListedShape& shape : listedShapes(list)) {
        if (shape.kind == "text" && shape.text == text) {
            return shape.centre();
        }
    }
    return std::nullopt;
}

// The centre of the last box drawn before the text `text` in a text list: a checkbox beside its caption.
std::optional<std::pair<double, double>> centreOfBoxBefore(const std::string& list, const std::string& text)
{
    std::optional<std::pair<double, double>> box;
    for (const ListedShape& shape : listedShapes(list)) {
        if (shape.kind == "frame") {
            box = shape.centre();
        } else if (shape.kind == "text" && shape.text == text) {
            return box;
        }
    }
    return std::nullopt;
}

// The program window's client area on the screen, as xwininfo tells it; all 0 when it cannot.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // xdotool's arguments that move the pointer onto the point of the virtual screen the window shows.
    std::vector<std::string> moveTo(const std::pair<double, double>& point) const
    {
        return {"mousemove", std::to_string(x + static_cast<int>(point.first * width / 800)),
                std::to_string(y + static_cast<int>((480 - point.second) * height / 480))};
    }
};

WindowGeometry windowGeometry(const XDisplay& display)
{
    const std::string info = display.shellOutput("xwininfo -name 'Zarvok NTHRN'");
    const std::vector<int> x = numbersAfter(info, "Absolute upper-left X:");
    const std::vector<int> y = numbersAfter(info, "Absolute upper-left Y:");
    const std::vector<int> width = numbersAfter(info, "Width:");
    const std::vector<int> height = numbersAfter(info, "Height:");
    if (x.empty() || y.empty() || width.empty() || height.empty()) {
        return {};
    }
    return {x[0], y[0], width[0], height[0]};
}

}  // namespace

// The game asks for full screen at the screen's 1280 x 800; with no window manager it sizes and places its window to
// cover the screen itself. The picture fills the screen, and a click at a button's drawn place presses that button.
TEST_F(WithoutAWindowManager, TheGameCoversTheScreenItselfAndTakesClicksWhereItDraws)
{
    // The program counts the frames it draws for its pictures and lists, and every frame for its holds: it draws
    // none while it sets its window up, which a busy machine may make more. So the texts of every frame from the
    // main menu's on are listed, and those of the last one drawn before each hold or the end are taken.
    const int menuFrom = 50;
    const int held = 150;
    const int end = 320;
    std::vector<std::string> more = {"--most-speed", "1"};
    for (const auto& listed : {listingAfter(folder.path, "menu", menuFrom, held),
                               listingAfter(folder.path, "options", held + 2, end)}) {
        more.insert(more.end(), listed.begin(), listed.end());
    }
    const pid_t game = start(scriptArguments("10 tap 57\n20 tap 57\n30 text Ava\n40 move 400 160\n42 click 400 160\n",
                                             end, "no-manager", {held}, "0.02",
                                             holdingAfter({held, held + 2}, more)));
    ASSERT_TRUE(heldAfter(game, held)) << log();
    const WindowGeometry window = windowGeometry(display);
    EXPECT_EQ(window.x, 0);
    EXPECT_EQ(window.y, 0);
    EXPECT_EQ(window.width, 1280) << log();
    EXPECT_EQ(window.height, 800);

    // The sky reaches the top and bottom rows of the window, where a picture drawn for another size would leave black
    // bars.
    const XDisplay::Screen screen = display.screenNow();
    ASSERT_GE(screen.width, window.x + window.width);
    ASSERT_GE(screen.height, window.y + window.height);
    for (const int row : {window.y + 2, window.y + window.height / 2, window.y + window.height - 3}) {
        int sky = 0;
        for (int column = window.x; column < window.x + window.width; ++column) {
            sky += screen.at(column, row) != 0;
        }
        EXPECT_GT(sky, window.width * 9 / 10) << "row " << row - window.y << " of the window is black";
    }

    // Options..., clicked where it is drawn, opens the options.
    const std::string menu = lastListedIn(folder.path, "menu", menuFrom, held);
    const auto button = centreOfText(menu, "Options...");
    ASSERT_TRUE(button) << menu;
    ASSERT_TRUE(stepAtHold(game, held, window.moveTo(*button)));
    ASSERT_TRUE(stepAtHold(game, held + 2, {"click", "1"}));
    finishHeld(game);
    const std::string options = lastListedIn(folder.path, "options", held + 2, end);
    EXPECT_TRUE(centreOfText(options, "Gameplay")) << options;

    // The picture has the window's size: the game draws for the screen it covers.
    const Picture picture(readFile(screenshot("no-manager", held)));
    EXPECT_EQ(picture.width, window.width);
    EXPECT_EQ(picture.height, window.height);
}

// The game started in a window goes full screen and back to a window through the menus, clicked where their
// buttons are drawn: in full screen its window covers the screen and takes clicks where the picture shows the
// buttons; back in a window it has the size chosen, the screen's width less room for a frame, and again takes clicks
// where it draws. With a window manager and without one.
template <bool WithWindowManager>
class FullScreenSwitch : public InARealWindow<ProgramTest, 1280, 800, WithWindowManager> {
protected:
    // The text list the program writes at the frame.
    std::filesystem::path texts(int frame) const { return textsFile(this->folder.path, "switch-texts", frame); }
    // The program counts the frames it draws for its pictures and lists, and every frame for its holds: it draws
    // none while it changes its display or waits for its window's focus, which a busy machine may make more. So each
    // step lists the texts of every frame since the step before and takes the last one drawn before its hold, and
    // the pictures are taken this many frames before their hold, once the display has settled.
    static constexpr int kPictureBefore = 30;

    // The arguments that hold the program after the frame and list the texts of each frame after `since` up to it.
    std::vector<std::string> holdAndListAfter(int since, int frame) const
    {
        std::vector<std::string> arguments = {"--hold-at", std::to_string(frame)};
        const std::vector<std::string> listed = listingAfter(this->folder.path, "switch-texts", since, frame);
        arguments.insert(arguments.end(), listed.begin(), listed.end());
        return arguments;
    }

    // The texts of the last frame drawn before the hold after `frame`, listed in the frames after `since`.
    std::string lastListed(int since, int frame) const
    {
        return lastListedIn(this->folder.path, "switch-texts", since, frame);
    }

    // A click on the middle of the text drawn before the frame's hold (or of the box drawn just before the text, a
    // checkbox beside its caption), at the place on the screen where the window shows it.
    ::testing::AssertionResult clickAt(int since, int frame, const WindowGeometry& window, const std::string& text,
                                       bool itsBox)
    {
        const std::string list = lastListed(since, frame);
        const auto at = itsBox ? centreOfBoxBefore(list, text) : centreOfText(list, text);
        if (!at) {
            return ::testing::AssertionFailure() << "no \"" << text << "\" drawn:\n" << list;
        }
        std::vector<std::string> click = window.moveTo(*at);
        click.insert(click.end(), {"click", "1", "getmouselocation"});
        if (!this->display.xdotool(click)) {
            return ::testing::AssertionFailure() << "xdotool failed";
        }
        return ::testing::AssertionSuccess();
    }

    void switchBothWays()
    {
        // Past the splash and the name to the main menu; from there on the player clicks. Each click is made while
        // the program holds after a frame at which it lists the texts it draws.
        // Back is drawn after the glyph of its key (code 9, listed as its control picture).
        const char* const back = "\u2409  Back";
        const struct Step {
            int frame;
            const char* text;
            bool itsBox;
        } steps[] = {
            {100, "Options...", false},       {140, "Graphics", false},   {180, "Advanced Options", false},
            {220, "Full screen", true},       {240, back, false},  // full screen from here on
            {320, "Advanced Options", false}, {360, "Full screen", true}, {380, back, false},
            {460, "Advanced Options", false},  // a window again
        };
        const int started = 100;
        const int fullScreen = 320;
        const int windowed = 460;
        const int end = 500;
        const int last = end - kPictureBefore;
        std::vector<std::string> more = {"-safe", "--most-speed", "1"};
        more.insert(more.end(), {"--text-rects-at", std::to_string(last), texts(last).string()});
        int since = started - kPictureBefore;
        for (const Step& step : steps) {
            const std::vector<std::string> held = holdAndListAfter(since, step.frame);
            more.insert(more.end(), held.begin(), held.end());
            since = step.frame;
        }
        const pid_t game = this->start(
            this->scriptArguments("10 tap 57\n20 tap 57\n30 text Ava\n40 move 400 160\n42 click 400 160\n", end,
                                  "switch", {fullScreen - kPictureBefore, windowed - kPictureBefore}, "0.02", more));
        since = started - kPictureBefore;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.frame);
            ASSERT_TRUE(ProgramTest::holdsAt(game, this->folder.path, step.frame));
            const WindowGeometry window = windowGeometry(this->display);
            if (step.frame == started) {
                // "-safe": a window 800 pixels wide, centred on the screen.
                EXPECT_EQ(window.x, 240);
                EXPECT_EQ(window.y, 160);
                EXPECT_EQ(window.width, 800);
                EXPECT_EQ(window.height, 480);
            } else if (step.frame == fullScreen) {
                EXPECT_EQ(window.x, 0);
                EXPECT_EQ(window.y, 0);
                EXPECT_EQ(window.width, 1280);
                EXPECT_EQ(window.height, 800);
            } else if (step.frame == windowed) {
                // The mode chosen in full screen, 1280 pixels wide, is a window as wide as the screen less 20, and
                // as high as the width gives, in the middle of the screen, whatever frame a window manager puts
                // around it.
                EXPECT_EQ(window.width, 1260);
                EXPECT_EQ(window.height, 756);
                EXPECT_EQ(window.x, 10);
                EXPECT_EQ(window.y, 22);
            }
            if (step.frame == fullScreen || step.frame == windowed) {
                // The picture is drawn for the window's size.
                const Picture picture(readFile(this->screenshot("switch", step.frame - kPictureBefore)));
                EXPECT_EQ(picture.width, window.width);
                EXPECT_EQ(picture.height, window.height);
            }
            const ::testing::AssertionResult clicked = clickAt(since, step.frame, window, step.text, step.itsBox);
            since = step.frame;
            kill(game, SIGCONT);
            ASSERT_TRUE(clicked) << this->log();
        }
        const int status = this->finish(game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        // The last click, in the window again, opened the advanced options.
        const std::string lastTexts = readFile(texts(last));
        EXPECT_TRUE(centreOfText(lastTexts, "Full screen")) << lastTexts;
        EXPECT_EQ(occurrences(this->log(), "Restarting to apply configuration."), 2) << this->log();
    }
};

using SwitchWithoutAWindowManager = FullScreenSwitch<false>;
using SwitchWithAWindowManager = FullScreenSwitch<true>;

TEST_F(SwitchWithoutAWindowManager, FullScreenAndBackFromTheMenusTakeClicksWhereTheButtonsAreDrawn)
{
    switchBothWays();
}

TEST_F(SwitchWithAWindowManager, FullScreenAndBackFromTheMenusTakeClicksWhereTheButtonsAreDrawn) { switchBothWays(); }

// The window changes under a pointer that stands still, and the game draws its pointer where the system pointer
// stands at once: in the advanced options the player chooses the larger video mode, or full screen, puts the pointer
// where the graphics screen's detail box will stand in the changed window and leaves with Escape. Without a move,
// the system pointer is still there, and the tip of the game's arrow stands on it in the box.
TEST_F(SwitchWithAWindowManager, AWindowThatChangesUnderAStillPointerDrawsThePointerWhereItStands)
{
    const struct Step {
        int frame;
        const char* text;
    } steps[] = {{100, "Options..."}, {140, "Graphics"}, {180, "Advanced Options"}};
    // The video mode selector's left arrow, 103 units left of its middle, goes from the 800 x 480 window to the
    // screen's 1280 x 800, a window 1260 x 756 at (10, 22); the full-screen box makes the window cover the screen.
    const struct Change {
        const char* name;
        const char* text;
        bool itsBox;
        // How far right of the item the click is made.
        float offset;
        WindowGeometry changed;
    } changes[] = {
        {"a larger video mode", "800x480 (5:3)", false, -103, {10, 22, 1260, 756}},
        {"full screen", "Full screen", true, 0, {0, 0, 1280, 800}},
    };
    const int chosen = 220;
    const int aside = 240;
    const int changed = 320;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        std::filesystem::remove_all(folder.path / "Quorvane");
        std::vector<std::string> more = {"-safe", "--most-speed", "1"};
        int since = 100 - kPictureBefore;
        for (const int frame : {100, 140, 180, chosen, aside, changed}) {
            const std::vector<std::string> held = holdAndListAfter(since, frame);
            more.insert(more.end(), held.begin(), held.end());
            since = frame;
        }
        const pid_t game =
            start(scriptArguments("10 tap 57\n20 tap 57\n30 text Ava\n40 move 400 160\n42 click 400 160\n",
                                  changed + 10, "changed", {changed - kPictureBefore}, "0.02", more));
        since = 100 - kPictureBefore;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.frame);
            ASSERT_TRUE(holdsAt(game, folder.path, step.frame));
            const ::testing::AssertionResult clicked =
                clickAt(since, step.frame, windowGeometry(display), step.text, false);
            since = step.frame;
            kill(game, SIGCONT);
            ASSERT_TRUE(clicked) << log();
        }
        ASSERT_TRUE(holdsAt(game, folder.path, chosen));
        const std::string advanced = lastListed(180, chosen);
        const auto item =
            change.itsBox ? centreOfBoxBefore(advanced, change.text) : centreOfText(advanced, change.text);
        ASSERT_TRUE(item) << advanced;
        std::vector<std::string> click = windowGeometry(display).moveTo({item->first + change.offset, item->second});
        click.insert(click.end(), {"click", "1", "getmouselocation"});
        bool done = display.xdotool(click);
        kill(game, SIGCONT);
        ASSERT_TRUE(done);

        // The detail box's right part, as the 800 x 480 window showed the graphics screen, in the changed window.
        const std::string graphics = lastListed(140, 180);
        const auto detail = centreOfText(graphics, "High");
        ASSERT_TRUE(detail) << graphics;
        std::vector<std::string> aim = change.changed.moveTo({detail->first + 60, detail->second});
        const int x = std::stoi(aim[1]);
        const int y = std::stoi(aim[2]);
        aim.insert(aim.end(), {"key", "Escape", "getmouselocation"});
        ASSERT_TRUE(holdsAt(game, folder.path, aside));
        done = display.xdotool(aim);
        kill(game, SIGCONT);
        ASSERT_TRUE(done);

        ASSERT_TRUE(holdsAt(game, folder.path, changed));
        const WindowGeometry window = windowGeometry(display);
        const std::vector<int> pointer =
            numbersAfter(display.shellOutput("xdotool getmouselocation | tr -c '0-9 \\n' ' '"), "");
        kill(game, SIGCONT);
        const int status = finish(game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        ASSERT_EQ(std::tie(window.x, window.y, window.width, window.height),
                  std::tie(change.changed.x, change.changed.y, change.changed.width, change.changed.height));
        ASSERT_GE(pointer.size(), 2u);
        EXPECT_EQ(pointer[0], x) << "the system pointer moved";
        EXPECT_EQ(pointer[1], y) << "the system pointer moved";
        const Picture picture(readFile(screenshot("changed", changed - kPictureBefore)));
        ASSERT_EQ(picture.width, window.width);
        expectPointNear(tipOfShapeNear(picture, x - window.x, y - window.y, 40), x - window.x, y - window.y, 6,
                        "no pointer drawn at the system pointer");
    }
}

TEST_F(RealWindowRun, ThePointersArrowTipIsWhereTheSystemPointerClicks)
{
    // Past the intro to the name entry, whose dark panel has nothing light on it; the system pointer is put on the
    // panel, and the arrow the game draws has its tip there.
    const int shown = 200;
    const int shot = 260;
    const pid_t game = start(scriptArguments("10 tap 57\n20 tap 57\n", 280, "pointer-tip", {shown, shot}, "0.02",
                                             holdingAfter({shown}, {"--most-speed", "1"})));
    const int x = 384;
    const int y = 360;
    ASSERT_TRUE(stepAtHold(game, shown, {"mousemove", std::to_string(x), std::to_string(y)})) << log();
    const Picture picture = lastPicture(game, "pointer-tip", shot);
    ASSERT_EQ(picture.width, 1280);
    // The arrow's first light pixels lie a little inside its smoothed tip; the arrow's frame is 50 pixels wide.
    expectPointNear(tipOfShapeNear(picture, x, y, 80), x, y, 6, "no pointer drawn at the system pointer");
}

// The language change restarts the game in its window. The language screen puts the game's pointer aside, the system
// pointer with it, and a single move onto a flag and a click there choose that language.
TEST_F(RealWindowRun, AfterTheLanguageChangeRestartsTheGameAMoveAndAClickChooseAFlag)
{
    const std::filesystem::path menu = folder.path / "language-menu.txt";
    const std::filesystem::path options = folder.path / "language-options.txt";
    // The holds count the frames of both runs of the game; the restart comes a frame after the click at 140, and the
    // restarted game shows its language screen within 150 frames.
    const int flags = 400;
    const pid_t game =
        start(holdingAfter({10, 20, 60, 100, 140, flags, flags + 2},
                           {"-safe", "--frames", "500", "--fixed-step", "0.02", "--most-speed", "1", "--text-rects-at",
                            "95", menu.string(), "--text-rects-at", "135", options.string()}));
    // Past the splash and the intro, the name typed, then Options... and Language clicked where they are drawn.
    ASSERT_TRUE(stepAtHold(game, 10, {"key", "space"})) << log();
    ASSERT_TRUE(stepAtHold(game, 20, {"key", "space"})) << log();
    ASSERT_TRUE(typeAtHold(game, 60, "Ava", {"Return"})) << log();
    for (const auto& [frame, list, text] : {std::tuple{100, menu, "Options..."}, {140, options, "Language"}}) {
        ASSERT_TRUE(heldAfter(game, frame)) << log();
        const auto at = centreOfText(readFile(list), text);
        ASSERT_TRUE(at) << readFile(list);
        std::vector<std::string> click = windowGeometry(display).moveTo(*at);
        click.insert(click.end(), {"click", "1"});
        ASSERT_TRUE(stepAtHold(game, frame, click));
    }
    ASSERT_TRUE(heldAfter(game, flags)) << log();
    const WindowGeometry window = windowGeometry(display);
    const ScreenPicture shown{display.screenNow()};
    const std::vector<int> pointer =
        numbersAfter(display.shellOutput("xdotool getmouselocation | tr -c '0-9 \\n' ' '"), "");
    ASSERT_GE(pointer.size(), 2u);
    // Aside: the lower right of the screen, where no flag stands.
    EXPECT_GT(pointer[0], window.x + window.width * 3 / 4);
    EXPECT_GT(pointer[1], window.y + window.height * 3 / 4);
    expectPointNear(tipOfShapeNear(shown, pointer[0], pointer[1], 60), pointer[0], pointer[1], 6,
                    "no pointer drawn at the system pointer");
    // The flags stand in three columns 100 units apart, the first row 150 units above the middle: German is the
    // third flag.
    ASSERT_TRUE(stepAtHold(game, flags, window.moveTo({500, 390})));
    ASSERT_TRUE(stepAtHold(game, flags + 2, {"click", "1"}));
    const int status = finishHeld(game);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    EXPECT_NE(readFile(userFolder() / "ZVKGrimtidedemo.cfg").find("defaultLanguage=2\r\n"), std::string::npos)
        << readFile(userFolder() / "ZVKGrimtidedemo.cfg");
}

TEST_F(RealWindowRun, ANameTypedBetweenTwoFramesIsTakenWholeInTheOrderTyped)
{
    // Past the intro to the name entry; the name and Return reach the game within one frame.
    const int shown = 200;
    const pid_t game = start(scriptArguments("10 tap 57\n20 tap 57\n", 400, "typed-name", {shown}, "0.02",
                                             holdingAfter({shown}, {"--most-speed", "1"})));
    ASSERT_TRUE(typeAtHold(game, shown, "Xz Yz Ab Cd", {"Return"})) << log();
    finishHeld(game);
    EXPECT_NE(log().find("Changing profile to 'Xz Yz Ab Cd'"), std::string::npos) << log();
}

// A fatal error in a window is shown in its message box, which the player closes; nothing goes to standard error.
TEST_F(RealWindowRun, AFatalErrorIsShownInItsMessageBoxNotOnStandardError)
{
    const pid_t game = start({"--frames", "100", "--fixed-step", "0.02", "--console-command", "crash"});
    // The box takes the focus when it opens; Return presses its button.
    const std::string shown = display.shellOutput(
        "timeout 120 sh -c 'until [ \"$(xdotool getwindowfocus getwindowname)\" = Error ]; do sleep 0.05; done; "
        "echo shown'");
    ASSERT_EQ(shown, "shown\n") << log();
    EXPECT_TRUE(display.xdotool({"key", "Return"}));
    const int status = finish(game);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_NE(log().find("Crash requested."), std::string::npos) << log();
    EXPECT_EQ(readFile(folder.path / "stderr.txt").find("Crash requested."), std::string::npos)
        << readFile(folder.path / "stderr.txt");
}

TEST_F(RealWindowRun, AnEscapeTappedBetweenTwoFramesPausesTheGame)
{
    // The game holds still while the X server takes a press and release of Escape, so both reach it between two of
    // its frames.
    const int before = 600;
    const int after = 640;
    turnOnDebugFeatures();
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kSkipTheStory);
    const pid_t game =
        start(scriptArguments(script.str(), 700, "tap", {before, after}, "0.02",
                              holdingAfter({before, after}, {"--most-speed", "2", "--console-command-at", "300", "god"})));
    ASSERT_TRUE(stepAtHold(game, before, {"key", "Escape"})) << log();
    ASSERT_TRUE(heldAfter(game, after)) << log();
    kill(game, SIGTERM);
    finishHeld(game);
    // The pause menu's panel stands over the game.
    EXPECT_LT(countOf(readFile(screenshot("tap", before)), pausePanel), 1000u) << "the game was paused before";
    EXPECT_GT(countOf(readFile(screenshot("tap", after)), pausePanel), 50000u) << "the tap did not pause the game";
}

// The first wave's hint and the pause menu's hints share the bottom line. Paused (Escape) while the hint shows, with
// the Quit item chosen (Down), the bottom line shows the menu's hint alone; resumed (Escape), the game's hint again.
TEST_F(RealWindowRun, PausedWhileTheFirstHintShowsTheBottomLineShowsOneHintAtATime)
{
    // Frames at which the texts are listed: the hint shows, the pause menu has opened, Quit is chosen, the game runs
    // on. Each key is pressed between two frames once the list before it is written.
    const int hinted = 300;
    const int paused = 330;
    const int chosen = 360;
    const int resumed = 400;
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
    std::vector<std::string> more = {"--most-speed", "2"};
    for (const int frame : {hinted, paused, chosen, resumed}) {
        more.insert(more.end(), {"--text-rects-at", std::to_string(frame), list(frame).string()});
    }
    const pid_t game = start(scriptArguments(script.str(), resumed + 1, "paused-hint", {chosen, resumed}, "0.02",
                                             holdingAfter({hinted, paused, chosen}, more)));
    ASSERT_TRUE(stepAtHold(game, hinted, {"key", "Escape"})) << log();
    ASSERT_TRUE(stepAtHold(game, paused, {"key", "Down"})) << log();
    ASSERT_TRUE(stepAtHold(game, chosen, {"key", "Escape"})) << log();
    ASSERT_TRUE(waitForFile(list(resumed))) << log();
    finishHeld(game);
    const std::string gameHint = "Use your mouse or keyboard";
    const std::string quitHint = "Leave current game";
    // Which of the two hints the frame's list shows (a text drawn twice, with its shadow, counts once).
    const auto shown = [&](int frame) {
        std::set<std::string> hints;
        for (const ShownText& text : shownTexts(list(frame))) {
            for (const std::string& hint : {gameHint, quitHint}) {
                if (text.text.starts_with(hint)) {
                    hints.insert(hint);
                }
            }
        }
        return hints;
    };
    EXPECT_EQ(shown(hinted), std::set<std::string>{gameHint}) << readFile(list(hinted));
    EXPECT_EQ(shown(chosen), std::set<std::string>{quitHint}) << readFile(list(chosen));
    EXPECT_EQ(shown(resumed), std::set<std::string>{gameHint}) << readFile(list(resumed));
}

// The HUD's texts on one side of the screen (the first player's on the left, the second's on the right): the score in
// the top corner and the numbers of the bottom panel, with their places (virtual units, rounded).
std::vector<std::string> hudTextsOnSide(const std::filesystem::path& list, bool right)
{
    std::vector<std::string> texts;
    for (const ShownText& text : shownTexts(list)) {
        const bool onSide = right ? text.left > 600 : text.right < 200;
        if (onSide && (text.top < 30 || text.bottom > 440)) {
            std::ostringstream line;
            line << std::lround(text.left) << ' ' << std::lround(text.bottom) << ' ' << text.text;
            texts.push_back(line.str());
        }
    }
    return texts;
}

// Two players at one machine, each steering with their own keys (the arrows and A), pause with Escape: the frozen
// game behind the pause menu keeps both players' HUDs as they stood, the scores in the top corners and the bottom
// panels with their numbers on either side.
TEST_F(RealWindowRun, PausedWithTwoPlayersAtOneMachineBothPlayersHudsStay)
{
    // Frames: the chapter's story shows (Escape leaves it), both players steer and let go, the game is listed and
    // Escape pauses it, the pause menu stands.
    const int story = 190;
    const int steering = 300;
    const int steered = 340;
    const int playing = 380;
    const int paused = 440;
    Script script;
    script.raw(roadToFlyMission("Ava")).click(92, 200, 302).raw(kNextAt100And120 + kPointerAside);
    std::vector<std::string> more = holdingAfter({story, steering, steered, playing}, {"--most-speed", "2"});
    for (const int frame : {playing, paused}) {
        more.insert(more.end(), {"--text-rects-at", std::to_string(frame), list(frame).string()});
    }
    const pid_t game = start(scriptArguments(script.str(), paused + 1, "two-paused", {playing, paused}, "0.02", more));
    ASSERT_TRUE(stepAtHold(game, story, {"key", "Escape"})) << log();
    ASSERT_TRUE(stepAtHold(game, steering, {"keydown", "Right", "a"})) << log();
    ASSERT_TRUE(stepAtHold(game, steered, {"keyup", "Right", "a"})) << log();
    ASSERT_TRUE(stepAtHold(game, playing, {"key", "Escape"})) << log();
    const Picture before(readFile(screenshot("two-paused", playing)));
    const Picture after = lastPicture(game, "two-paused", paused);
    ASSERT_GT(countOf(readFile(screenshot("two-paused", paused)), pausePanel), 50000u) << "the game was not paused";
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "the second player's HUD, on the right" : "the first player's HUD, on the left");
        const std::vector<std::string> shown = hudTextsOnSide(list(playing), right);
        // The score and the bottom panel's lives, missiles, power and food.
        EXPECT_GE(shown.size(), 5u) << readFile(list(playing));
        EXPECT_EQ(hudTextsOnSide(list(paused), right), shown) << readFile(list(paused));
        // The bottom panel's pixels, in from the screen's edge and clear of its slanted end, stand as they stood;
        // the panel lets a trace of the moving sky through, so a colour may differ by a few levels.
        const auto alike = [](int a, int b) {
            return a >= 0 && b >= 0 && std::abs((a >> 16) - (b >> 16)) <= 8 &&
                   std::abs((a >> 8 & 0xFF) - (b >> 8 & 0xFF)) <= 8 && std::abs((a & 0xFF) - (b & 0xFF)) <= 8;
        };
        const int from = right ? 1040 : 8;
        int same = 0;
        int all = 0;
        for (int y = 752; y < 797; ++y) {
            for (int x = from; x < from + 232; ++x) {
                same += alike(before.colour(x, y), after.colour(x, y));
                ++all;
            }
        }
        EXPECT_GT(same, all * 19 / 20) << "the bottom panel is not drawn as it stood";
    }
}

TEST_F(RealWindowRun, AGameAtOneMachineStandsStillWhileItsWindowIsAwayAndRunsOnWhenItComesBack)
{
    // The run is on a fixed step without a speed limit: each frame drawn while the window is away moves the clock
    // on by the half second it sleeps, at once, so the time away passes the connections' five seconds of silence
    // within a moment of real time. How long it was away is read from the log, and the window is sent away again
    // for longer until it was away for twelve seconds at a stretch. Each minimise and each return is made while the
    // game is held still, and the game's log line that it has seen one comes before the next: otherwise both could
    // reach it in one poll on a busy machine, and it would never have been away. Each wait ends when the game has
    // drawn its last frame (its frames stand still while it is away) or worked long without the line.
    const int away = 400;
    const int back = 460;
    const int frameLimit = 5000;
    turnOnDebugFeatures();
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kSkipTheStory);
    const pid_t game = start(scriptArguments(script.str(), frameLimit, "window-away", {away, back}, "0.02",
                                             {"--console-command-at", "300", "god"}));
    ASSERT_TRUE(waitForFile(screenshot("window-away", away))) << log();
    // Makes the window's action while the game is held still, then waits until the log holds the line `seen` once
    // more.
    const auto step = [&](const std::string& action, const std::string& seen) {
        kill(game, SIGSTOP);
        const int earlier = occurrences(log(), seen);
        const bool done = display.xdotool({"search", "--sync", "--name", "Zarvok NTHRN", action});
        kill(game, SIGCONT);
        return done && waitInFolder(
                           userFolder(), [&] { return occurrences(log(), seen) > earlier; }, workingOn(game));
    };
    const std::string left = "Starting to discard time at ";
    const std::string discarded = "Discarded time is now ";
    double longest = 0;
    for (int returns = 1, awayMs = 500; longest < 12 && returns <= 7; ++returns, awayMs *= 2) {
        const double before = std::max(discardedTime(log()), 0.0);
        ASSERT_TRUE(step("windowminimize", left))
            << "round " << returns << ": the game drew its frames or worked long without seeing its window minimised\n"
            << log();
        // The time away is what is tested, not waited for.
        std::this_thread::sleep_for(std::chrono::milliseconds(awayMs));
        ASSERT_TRUE(step("windowactivate", discarded))
            << "round " << returns << ": the game drew its frames or worked long without seeing its window come back\n"
            << log();
        longest = std::max(longest, discardedTime(log()) - before);
    }
    ASSERT_GE(longest, 12) << log();
    ASSERT_TRUE(waitForFile(screenshot("window-away", back))) << log();
    const std::string played = log();
    kill(game, SIGTERM);
    finish(game);
    EXPECT_EQ(played.find("Player 'Ava' left."), std::string::npos) << "the game lost its player while away";
    EXPECT_EQ(played.find("Disconnected from server."), std::string::npos) << "the game ended while away";
    EXPECT_LT(countOf(readFile(screenshot("window-away", back)), pausePanel), 1000u)
        << "the window's return paused the game";
}

TEST_F(RealWindowRun, TheShipFollowsTheSystemPointerUntilTheKeysSteerAndAgainOnceAButtonIsPressed)
{
    // The script only takes the new player through the menus into a one-player game; in the game the pointer
    // and the keys come from the X server alone. The run goes at most as fast as real time, so each step made
    // after the previous picture was written comes well before the next one.
    const int shots[] = {1000, 1300, 1600, 1900, 2200};
    turnOnDebugFeatures();
    Script script;
    script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kSkipTheStory);
    const pid_t game =
        start(scriptArguments(script.str(), 3000, "real-window", std::vector<int>(std::begin(shots), std::end(shots)),
                              "0.02", {"--most-speed", "1", "--console-command-at", "300", "god"}));
    ASSERT_TRUE(waitForLine(game, folder.path, "Wave 0 begins")) << log();
    // The window carries the program's 32 x 32 icon for the title bar and the task switcher.
    EXPECT_NE(display.shellOutput("xprop -name 'Zarvok NTHRN' _NET_WM_ICON").find("Icon (32 x 32)"), std::string::npos);
    // Desktop window rules know it by its class.
    EXPECT_NE(display.shellOutput("xprop -name 'Zarvok NTHRN' WM_CLASS").find(", \"Zarvok NTHRN.WindowClass\""),
              std::string::npos);
    // Each step, then the picture after it.
    const std::vector<std::vector<std::string>> steps[] = {
        {{"mousemove", screenX(0.15), screenY(0.8)}},                              // to the lower left
        {{"mousemove_relative", "--", screenX(0.7), "0"}},                         // by an offset to the lower right
        {{"keydown", "Up"}},                                                       // the keys take the steering
        {{"keyup", "Up"}, {"mousemove_relative", "--", "-" + screenX(0.7), "0"}},  // the pointer alone does not
        {{"click", "1"}},                                                          // a press hands it back
    };
    std::vector<double> shipAt;
    for (size_t i = 0; i < std::size(steps); ++i) {
        for (const std::vector<std::string>& command : steps[i]) {
            ASSERT_TRUE(display.xdotool(command));
        }
        ASSERT_TRUE(waitForFile(screenshot("real-window", shots[i]))) << log();
    }
    kill(game, SIGTERM);
    finish(game);
    for (int shot : shots) {
        const std::optional<double> x = centreOf(readFile(screenshot("real-window", shot)), greenPaint);
        ASSERT_TRUE(x) << "no ship in the picture of frame " << shot;
        shipAt.push_back(*x / 1280);
    }
    EXPECT_LT(shipAt[0], 0.3) << "the ship did not follow the pointer to the left";
    EXPECT_GT(shipAt[1], 0.7) << "the ship did not follow the pointer's move to the right";
    EXPECT_GT(shipAt[3], 0.7) << "the pointer moved alone took the steering back from the keys";
    EXPECT_LT(shipAt[4], 0.3) << "a press did not hand the steering back to the pointer";
}

TEST_F(RealWindowRun, HelpDocumentationEndsTheGameAndHandsTheHandlerThePageBesideTheProgramOnce)
{
    // A stand-in for the desktop's handler records how many arguments it was given and what they were.
    const std::filesystem::path handlers = folder.path / "handlers";
    const std::filesystem::path record = folder.path / "opened.txt";
    std::filesystem::create_directories(handlers);
    writeFile(handlers / "xdg-open",
              "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" " + record.string() + "\n");
    std::filesystem::permissions(handlers / "xdg-open", std::filesystem::perms::owner_all);
    environmentChanges.push_back("PATH=" + handlers.string() + ":" + std::getenv("PATH"));

    // Past the splash and the name, then Options, Help (bottom centre) and Documentation.
    const std::string road =
        "10 tap 57\n20 tap 57\n30 text Ava\n40 move 400 160\n42 click 400 160\n"
        "60 move 400 90\n62 click 400 90\n80 move 400 39\n82 click 400 39\n"
        "100 move 400 290\n102 click 400 290\n";
    const int status = run(scriptArguments(road, 400, "documentation", {}));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    EXPECT_LT(renderedFrames(log()), 400) << "the link ended the game";

    ASSERT_TRUE(waitForFile(record)) << "the handler was never started";
    const std::filesystem::path page = std::filesystem::canonical(VYR_TEST_BIN_DIR) / "readme.htm";
    EXPECT_EQ(readFile(record), "1\n" + page.string() + "\n");
    const std::string text = readFile(page);
    for (const char* section : {"id=\"controls\"", "id=\"modes\"", "id=\"network\"", "id=\"files\""}) {
        EXPECT_NE(text.find(section), std::string::npos) << section;
    }
}

// "-safe", or a configured 800 x 600 window, gives a window 800 pixels wide with the virtual screen's aspect. The
// advanced graphics screen shows that size, and leaving it unchanged changes nothing: the window keeps its size and
// the display is not rebuilt.
TEST_F(RealWindowRun, BackFromTheAdvancedGraphicsKeepsTheWindowAsItIs)
{
    const struct {
        const char* name;
        std::string configuration;
        std::vector<std::string> parameters;
    } cases[] = {
        {"safe", "", {"-safe"}},
        {"configured", "[VyrGraphics]\r\nbFullScreen=0\r\nvideoModeWidth=800\r\nvideoModeHeight=600\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path / "Quorvane");
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg", "[Vyr]\r\ndebugCode=52903\r\n" + c.configuration);
        const std::string prefix = std::string("advanced-") + c.name;
        const std::filesystem::path texts = folder.path / (prefix + "-texts.txt");
        std::vector<std::string> more = {"--console-command-at", "60", "screen advancedgraphics", "--text-rects-at",
                                         "90", texts.string()};
        more.insert(more.end(), c.parameters.begin(), c.parameters.end());
        const int status =
            runScript("10 tap 57\n20 tap 57\n30 text Ava\n40 tap 28\n100 tap 1\n", 160, prefix, {90, 150}, "0.02", more);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
        for (const int shot : {90, 150}) {
            const Picture picture(readFile(screenshot(prefix, shot)));
            EXPECT_EQ(picture.width, 800) << shot;
            EXPECT_EQ(picture.height, 480) << shot;
        }
        EXPECT_EQ(log().find("Restarting to apply configuration."), std::string::npos);
        EXPECT_NE(readFile(texts).find("800x480"), std::string::npos) << "the screen does not show the window's size";
    }
}

// With the debug code the object under the pointer carries the debug overlays: the world map of the network
// wizard's country screen, with the system pointer on it, is drawn a second time untextured under its own stage,
// which selects the texture's place, and stands as a white sheet.
TEST_F(RealWindowRun, TheWorldMapUnderThePointerShowsTheOverdrawDisplay)
{
    turnOnDebugFeatures();
    ASSERT_TRUE(display.xdotool({"mousemove", screenX(0.5), screenY(0.5)}));
    const int status = runScript("10 tap 57\n20 tap 57\n30 text Ava\n", 200, "world-map", {190}, "0.02",
                                 {"--console-command-at", "100", "screen country"});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    const std::string picture = readFile(screenshot("world-map", 190));
    const auto white = [](int r, int g, int b) { return r > 245 && g > 245 && b > 245; };
    const auto sea = [](int r, int g, int b) { return b > 120 && b > r + 40 && b > g + 20; };
    // The map covers 656 x 342 pixels of the 1280 x 800 window.
    EXPECT_GT(countOf(picture, white), 200000u) << "the map is not covered";
    EXPECT_LT(countOf(picture, sea), 20000u) << "sea shows through";
}

// Key navigation's marks, a small black (or, blinking, magenta) square a quarter of a button's height below its
// middle, are a debug view: a player sees none under the bottom row of buttons; with the debug code each button there
// carries one.
TEST_F(RealWindowRun, TheButtonsNavigationMarksShowOnlyWithTheDebugCode)
{
    ASSERT_TRUE(display.xdotool({"mousemove", screenX(0.5), screenY(0.05)}));
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "with the debug code" : "as a player");
        std::filesystem::remove_all(folder.path / "Quorvane");
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg", debug ? "[Vyr]\r\ndebugCode=52903\r\n" : "[Vyr]\r\n");
        const std::string prefix = debug ? "marks-debug" : "marks";
        const std::filesystem::path texts = folder.path / (prefix + "-texts.txt");
        const int status = runScript("10 tap 57\n20 tap 57\n30 text Ava\n40 tap 28\n", 90, prefix, {80}, "0.02",
                                     {"--text-rects-at", "80", texts.string()});
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
        const Picture picture(readFile(screenshot(prefix, 80)));
        const auto mark = [](int r, int g, int b) { return g == 0 && r == b && (r == 0 || r == 255); };
        int buttons = 0;
        for (const ListedShape& frame : listedShapes(readFile(texts))) {
            if (frame.kind != "frame" || frame.bottom > 30) {
                continue;
            }
            ++buttons;
            const double x = (frame.left + frame.right) / 2;
            const double y = (frame.bottom + frame.top) / 2 - (frame.top - frame.bottom) / 4;
            const int px = static_cast<int>(x * picture.width / 800);
            const int py = static_cast<int>((480 - y) * picture.height / 480);
            int marked = 0;
            for (int dy = -12; dy <= 12; ++dy) {
                for (int dx = -12; dx <= 12; ++dx) {
                    marked += picture.is(px + dx, py + dy, mark) ? 1 : 0;
                }
            }
            // The square's outline is some 60 pixels of the 1280 x 800 window.
            EXPECT_EQ(marked > 30, debug) << marked << " mark pixels under the button at " << x;
        }
        EXPECT_EQ(buttons, 3) << "Quit, Credits and Website stand at the bottom";
    }
}

// The pushpin is red on its head and grey on its needle; the map under it is blue sea and green or brown land.
bool pinHead(int r, int g, int b) { return r > 170 && g < 90 && b < 90; }
bool pinNeedle(int r, int g, int b)
{
    return std::abs(r - 0x80) < 40 && std::abs(g - 0x88) < 40 && std::abs(b - 0x90) < 40 && std::abs(r - b) < 36;
}

// The point of the needle of the pin drawn within `reach` pixels of `x`, `y`: the lowest needle pixel under the
// middle of the pin's head, or none when no pin is drawn there.
std::optional<std::pair<int, int>> needleTipNear(const Picture& picture, int x, int y, int reach)
{
    int sum = 0;
    int count = 0;
    int headBottom = -1;
    for (int py = y - reach; py <= y + reach; ++py) {
        for (int px = x - reach; px <= x + reach; ++px) {
            if (picture.is(px, py, pinHead)) {
                sum += px;
                ++count;
                headBottom = std::max(headBottom, py);
            }
        }
    }
    if (count < 20) {
        return std::nullopt;
    }
    const int middle = sum / count;
    int tip = -1;
    for (int py = headBottom; py <= y + reach; ++py) {
        const bool needle = picture.is(middle - 1, py, pinNeedle) || picture.is(middle, py, pinNeedle) ||
                            picture.is(middle + 1, py, pinNeedle);
        if (needle) {
            tip = py;
        } else if (tip >= 0) {
            break;
        }
    }
    return tip < 0 ? std::nullopt : std::optional<std::pair<int, int>>({middle, tip});
}

// A click on the world map of the network wizard's country screen puts the pushpin there: the point of its needle
// stands on the place clicked.
TEST_F(RealWindowRun, ThePushpinsNeedlePointsAtThePlaceClickedOnTheWorldMap)
{
    turnOnDebugFeatures();
    const int shown = 150;
    const int pointed = 160;
    const int clicked = 170;
    const int shot = 200;
    const pid_t game = start(scriptArguments(
        "10 tap 57\n20 tap 57\n30 text Ava\n", shot + 10, "pushpin", {shown, pointed, clicked, shot}, "0.02",
        holdingAfter({shown, pointed, clicked}, {"--most-speed", "1", "--console-command-at", "100", "screen country"})));
    // A place up and left of the map's middle, where the unset location puts the pin.
    const int x = 520;
    const int y = 330;
    ASSERT_TRUE(stepAtHold(game, shown, {"mousemove", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(stepAtHold(game, pointed, {"click", "1"}));
    // The pointer goes aside, so that the picture shows the pin alone.
    ASSERT_TRUE(stepAtHold(game, clicked, {"mousemove", "1200", "760"}));
    const Picture picture = lastPicture(game, "pushpin", shot);
    ASSERT_EQ(picture.width, 1280);
    expectPointNear(needleTipNear(picture, x, y, 60), x, y, 3, "no pushpin drawn near the place clicked");
}

// The Network Configuration screen's connection and player selectors stand in the middle of the screen: two clicks
// on the connection selector's left arrow there choose dial-up, which carries two players.
TEST_F(RealWindowRun, TheNetworkConfigurationsSelectorsStandInTheMiddle)
{
    turnOnDebugFeatures();
    const std::filesystem::path before = folder.path / "net-config-before.txt";
    const std::filesystem::path after = folder.path / "net-config-after.txt";
    const int shown = 150;
    const int once = 160;
    const int chosen = 200;
    const pid_t game = start(scriptArguments("10 tap 57\n20 tap 57\n30 text Ava\n", chosen + 10, "net-config",
                                             {shown, once, chosen}, "0.02",
                                             holdingAfter({shown, shown + 2, once},
                                                          {"--most-speed", "1", "--console-command-at", "100",
                                                           "screen netconfig", "--text-rects-at", std::to_string(shown),
                                                           before.string(), "--text-rects-at", std::to_string(chosen),
                                                           after.string()})));
    ASSERT_TRUE(heldAfter(game, shown)) << log();
    const std::string list = readFile(before);
    const std::vector<int> size = numbersAfter(list, "screen");
    const auto caption = centreOfText(list, "Internet connection");
    ASSERT_TRUE(size.size() == 2 && caption) << list;
    // The selector is 256 units wide, its left arrow's middle 25 units in from its end.
    const double arrowX = size[0] / 2.0 - 103;
    ASSERT_TRUE(stepAtHold(game, shown,
                           {"mousemove", std::to_string(static_cast<int>(arrowX * 1280 / size[0])),
                            std::to_string(static_cast<int>((size[1] - caption->second) * 800 / size[1]))}));
    ASSERT_TRUE(stepAtHold(game, shown + 2, {"click", "1"}));
    ASSERT_TRUE(stepAtHold(game, once, {"click", "1"}));
    ASSERT_TRUE(waitForFile(after)) << log();
    finishHeld(game);
    const std::string chosenList = readFile(after);
    EXPECT_TRUE(centreOfText(chosenList, "Dial-up (56k)")) << chosenList;
    const auto players = centreOfText(chosenList, "2");
    ASSERT_TRUE(players) << chosenList;
    EXPECT_NEAR(players->first, size[0] / 2.0, 2) << "the player selector stands in the middle";
}

// On a 1024 x 600 screen the network wizard's "run the test on the desktop" box turns the full-screen game into a
// window for the test: the window with its title bar and frame lies wholly on the screen.
TEST_F(SmallScreenRun, TheNetworkTestsWindowFitsTheScreenWithItsFrame)
{
    turnOnDebugFeatures();
    // The wizard opens at frame 100; its NEXT (bottom right) starts the test in a window.
    const int windowed = 250;
    const pid_t game = start(scriptArguments("10 tap 57\n20 tap 57\n30 text Ava\n120 move 705 39\n122 click 705 39\n",
                                             300, "test-window", {windowed}, "0.02",
                                             holdingAfter({windowed}, {"--most-speed", "1", "--console-command-at",
                                                                       "100", "screen networkwizard"})));
    ASSERT_TRUE(heldAfter(game, windowed)) << log();
    const std::string window = "$(DISPLAY=" + display.name + " xdotool search --name 'Zarvok NTHRN' | head -1)";
    const std::string geometry = display.shellOutput("xwininfo -id " + window);
    const std::vector<int> frame =
        numbersAfter(display.shellOutput("xprop -id " + window + " _NET_FRAME_EXTENTS | tr -d ,"), "= ");
    finishHeld(game);
    const std::vector<int> x = numbersAfter(geometry, "Absolute upper-left X:");
    const std::vector<int> y = numbersAfter(geometry, "Absolute upper-left Y:");
    const std::vector<int> width = numbersAfter(geometry, "Width:");
    const std::vector<int> height = numbersAfter(geometry, "Height:");
    ASSERT_EQ(frame.size(), 4u) << "the window has no frame";
    ASSERT_FALSE(x.empty() || y.empty() || width.empty() || height.empty()) << geometry;
    // The frame's sizes: left, right, top, bottom.
    EXPECT_GT(frame[2], 0) << "no title bar";
    EXPECT_GE(x[0] - frame[0], 0);
    EXPECT_GE(y[0] - frame[2], 0);
    EXPECT_LE(x[0] + width[0] + frame[1], 1024);
    EXPECT_LE(y[0] + height[0] + frame[3], 600);
    // The window is the test's, not the full-screen game's.
    EXPECT_LT(width[0], 1024);
}

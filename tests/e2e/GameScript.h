#pragma once
// Input scripts for whole-program runs and the tests that read their screenshots.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Shot.h"

// Input codes.
inline constexpr int kEscape = 1;
inline constexpr int kReturn = 28;
inline constexpr int kSpace = 57;
inline constexpr int kLeftShift = 42;
inline constexpr int kLeftArrow = 203;
inline constexpr int kRightArrow = 205;
inline constexpr int kUpArrow = 200;
inline constexpr int kDownArrow = 208;
inline constexpr int kKeyD = 32;
inline constexpr int kGrave = 41;

// From a fresh user folder to the fly-mission screen: past the logo splash and the intro, the player's name typed
// and confirmed, the main menu's start item, the career hub's fly-mission button (pointer positions on the
// 800 x 480 virtual screen, origin bottom left).
inline std::string roadToFlyMission(const std::string& name)
{
    return "10 tap 57\n20 tap 57\n30 text " + name +
           "\n40 move 400 160\n42 click 400 160\n"
           "60 move 400 190\n62 click 400 190\n80 move 400 339\n82 click 400 339\n";
}
// The NEXT button in the bottom right corner of the start screens.
inline const std::string kNextAt100And120 = "100 move 705 39\n102 click 705 39\n120 click 705 39\n";
// The pointer is left where a ship that follows it stays on screen: up and right of the centre, where the
// sweeps below clear the first wave.
inline const std::string kPointerAside = "125 move 600 360\n";
// A campaign opens with the first chapter's story; Escape leaves it.
inline const std::string kSkipTheStory = "190 tap 1\n";

// The network wizard past its test, from the frame `from` at which the frame-rate test has opened: the test
// measures for three seconds (150 frames at the fixed step of 0.02 s) and NEXT goes on; the network
// configuration's NEXT; on the country screen a click on the world map places the pin and FINISH ends the wizard.
// It takes kWizardLastSteps frames.
inline constexpr int kWizardLastSteps = 220;
inline std::string throughTheWizardsLastSteps(int from)
{
    std::ostringstream lines;
    lines << from + 170 << " move 705 39\n"
          << from + 172 << " click 705 39\n"
          << from + 190 << " click 705 39\n"
          << from + 200 << " move 400 260\n"
          << from + 202 << " click 400 260\n"
          << from + 210 << " move 705 39\n"
          << from + 212 << " click 705 39\n";
    return lines.str();
}

// Back at the career hub once the network wizard has ended, from the frame `from`: the fly-mission button again,
// the game-type row at the height `rowY` and NEXT, which opens that game's options 24 frames later.
inline std::string intoTheGameTypeAgain(int from, int rowY)
{
    std::ostringstream lines;
    lines << from << " move 400 339\n"
          << from + 2 << " click 400 339\n"
          << from + 17 << " move 199 " << rowY << "\n"
          << from + 19 << " click 199 " << rowY << "\n"
          << from + 22 << " move 705 39\n"
          << from + 24 << " click 705 39\n";
    return lines.str();
}

// A pilot whose folder was left by an earlier version, with the network set up, from the start to the career upload:
// past the logo and the intro the main menu's Save the World opens the career hub, whose upload button opens the
// career upload, and NEXT sends the career at frame 82; the first frame after that at which a test looks for the
// answer in the log is kCareerUploadSent.
inline constexpr int kCareerUploadSent = 100;
inline const std::string kToTheCareerUpload =
    "10 tap 57\n20 tap 57\n40 move 400 190\n42 click 400 190\n60 move 400 39\n62 click 400 39\n80 move 705 39\n"
    "82 click 705 39\n";

// Script lines played `by` frames later.
inline std::string laterBy(int by, const std::string& lines)
{
    std::istringstream in(lines);
    std::ostringstream out;
    int frame = 0;
    std::string rest;
    while (in >> frame && std::getline(in, rest)) {
        out << frame + by << rest << "\n";
    }
    return out.str();
}

// The frame from which the network games' scripts play: the net manager has opened by then.
inline constexpr int kInGameFrom = 380 + kWizardLastSteps;

// Script lines, in frame order as they are added.
class Script {
public:
    Script& raw(const std::string& lines)
    {
        text << lines;
        return *this;
    }
    Script& key(int frame, int code, bool down)
    {
        text << frame << " key " << code << (down ? " down\n" : " up\n");
        return *this;
    }
    Script& hold(int from, int to, int code) { return key(from, code, true).key(to, code, false); }
    // Fire (Space) held from the frame, let go for two frames in every twenty until `until`: a held key that is never
    // let go also skips the scenes of a story.
    Script& fireHeld(int from, int until)
    {
        key(from, kSpace, true);
        for (int frame = from + 20; frame < until; frame += 20) {
            key(frame, kSpace, false).key(frame + 2, kSpace, true);
        }
        return *this;
    }
    Script& tap(int frame, int code)
    {
        text << frame << " tap " << code << "\n";
        return *this;
    }
    Script& click(int frame, int x, int y)
    {
        text << frame << " move " << x << " " << y << "\n" << frame + 2 << " click " << x << " " << y << "\n";
        return *this;
    }
    // Escape opens the pause menu, whose second button quits the game; the game ends back at the career hub.
    // Escape there returns to the main menu, whose Escape asks to quit: the left arrow and Return answer yes.
    Script& quitGameAndProgram(int frame)
    {
        tap(frame, kEscape).click(frame + 30, 400, 239);
        return tap(frame + 80, kEscape)
            .tap(frame + 100, kEscape)
            .tap(frame + 110, kLeftArrow)
            .tap(frame + 115, kReturn);
    }
    std::string str() const { return text.str(); }

private:
    std::ostringstream text;
};

// The horizontal centre (pixels) of the pixels of a 24-bit BMP that the colour test picks, or none; only the
// columns from `from` to `to` (shares of the width) count, and none of the rows in the top `topLeftOut` share of
// the height.
template <class Pick>
inline std::optional<double> centreOf(const std::string& bmp, Pick pick, double from = 0, double to = 1,
                                      double topLeftOut = 0)
{
    const Shot shot(bmp);
    double sum = 0;
    size_t count = 0;
    for (int y = shot.height - static_cast<int>(shot.height * (1 - topLeftOut)); y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (x >= from * shot.width && x < to * shot.width && shot.picks(x, y, pick)) {
                sum += x;
                ++count;
            }
        }
    }
    return count > 20 ? std::optional<double>(sum / static_cast<double>(count)) : std::nullopt;
}

// How many pixels of a 24-bit BMP the colour test picks.
template <class Pick>
inline size_t countOf(const std::string& bmp, Pick pick)
{
    size_t count = 0;
    for (size_t at = 54; at + 3 <= bmp.size(); at += 3) {
        count +=
            pick(static_cast<uint8_t>(bmp[at + 2]), static_cast<uint8_t>(bmp[at + 1]), static_cast<uint8_t>(bmp[at]))
                ? 1
                : 0;
    }
    return count;
}

// How many pixels of a 24-bit BMP the colour test picks within the columns `left` to `right` and the rows `top` to
// `bottom` (shares of the width and height, rows from the top).
template <class Pick>
inline size_t countIn(const std::string& bmp, Pick pick, double left, double right, double top, double bottom)
{
    const Shot shot(bmp);
    size_t count = 0;
    for (auto y = static_cast<int>(top * shot.height); y < static_cast<int>(bottom * shot.height); ++y) {
        for (auto x = static_cast<int>(left * shot.width); x < static_cast<int>(right * shot.width); ++x) {
            count += shot.picks(x, y, pick) ? 1 : 0;
        }
    }
    return count;
}

// Player 1's ship is painted green, player 2's purple; stars and panels are grey or blue.
inline bool greenPaint(int r, int g, int b) { return g > 150 && r < 150 && b < 110; }
inline bool purplePaint(int r, int g, int b) { return r > 110 && b > 110 && g < 90; }

// The lines are in the text, in this order.
inline void expectInOrder(const std::string& text, const std::vector<std::string>& lines)
{
    size_t at = 0;
    for (const std::string& line : lines) {
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << text;
    }
}

/*
 * Collects printed lines, builds a command line from typed characters and carries out the finished
 * command. Each tick hands the frame's keys to the key handler, which toggles the console or,
 * while it is open, types and scrolls. Enter passes the line to executeCommand, which reports an
 * unknown command through printLine. Printing, scrolling and drawing share viewLine, the index of
 * the lowest line shown, which is -1 while there are no lines.
 */
#include "scene/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/FontGDI.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"

VYR_REGISTER_ABSTRACT(Console, Context);

namespace {

constexpr UColor kWhite = 0xFFFFFFFF;

// Matches "<word> <number>": the word, optional blanks, then a number read with the scanf format.
template <class T>
bool matchCommand(const std::u16string& command, std::u16string_view word, const char* format, T& value)
{
    if (!command.starts_with(word)) {
        return false;
    }
    std::string rest = wideToUtf8(std::u16string_view(command).substr(word.size()));
    // sscanf returns the number of fields it converted, so a word without a number does not match.
    // Text after the number is ignored: "debug 3x" gives 3. The type of value must fit the format,
    // int for %d and double for %lf.
    return std::sscanf(rest.c_str(), format, &value) == 1;
}

}  // namespace

ConsoleKeys ConsoleKeys::of(const VyrInput& input)
{
    // These point into the input object's storage, so the result must not outlive it.
    return {input.keyState.data(), input.prevKeyState.data(), input.typedText};
}

Console::Console()
{
    VYR_LOG(u"Starting console...");
    Console::onGraphicsReset();
}

void Console::onGraphicsReset()
{
    if (camera == nullptr || vyr->pVyrGraphics == nullptr) {
        return;
    }
    const int32_t width = vyr->pVyrGraphics->viewportWidth;
    const int32_t height = vyr->pVyrGraphics->viewportHeight;
    // The camera stands back by half the width: 1280 pixels put it at z = -640. The division is on
    // integers, so 1281 gives -640 too.
    camera->position = V3(0, 0, static_cast<float>(-(width / 2)));
    camera->target.x = 0;
    camera->target.y = 0;
    camera->aspect = width > 0 ? static_cast<float>(height) / static_cast<float>(width) : 0;
}

void Console::renderContents()
{
    if (!bOpen || camera == nullptr || vyr->pFontGDI == nullptr) {
        return;
    }
    FontGDI& font = *vyr->pFontGDI;
    const Camera::Rect rect = camera->getVisibleRect(0);
    const float lineHeight = static_cast<float>(font.fontHeight);
    const int32_t debugLevel = vyr->debugLevel;
    // Held at 0 while the text is drawn and restored at the end, so no return may be added in
    // between.
    vyr->debugLevel = 0;
    // The cursor blinks: shown for one eighth of a second, hidden for the next.
    const bool cursor = static_cast<int64_t>(std::floor(vyr->timer.frameStart * 8)) % 2 == 0;
    V3 at(std::trunc(rect.left), std::trunc(rect.bottom + lineHeight), 0);
    font.drawText(at, kWhite, 0, formatString(cursor ? u"> %s_" : u"> %s", inputLine));
    // An empty list gives -1 here, and the loop does not run.
    const int32_t newest = std::min(viewLine, static_cast<int32_t>(lines.size()) - 1);
    for (int32_t i = newest; i >= 0 && newest - i <= visibleLines; --i) {
        at.y += lineHeight;
        font.drawText(at, kWhite, 0, lines[static_cast<size_t>(i)]);
    }
    vyr->debugLevel = debugLevel;
}

void Console::printLine(const std::u16string& line)
{
    // Must be worked out before the line is added: the view follows only if it stood at the newest
    // line. An empty console counts as such, since both sides are -1.
    bool following = viewLine == static_cast<int32_t>(lines.size()) - 1;
    lines.push_back(line);
    if (vyr && vyr->pLogger) {
        vyr->pLogger->log(u"> %s", line);
    }
    if (following) {
        ++viewLine;
    }
    if (lines.size() > kMaxLines) {
        // Dropping the oldest line shifts every index down by one, so the view moves along to keep
        // showing the same text: 501 lines viewed at 500 become 500 lines viewed at 499.
        lines.pop_front();
        viewLine = viewLine > 0 ? viewLine - 1 : 0;
    }
}

void Console::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    if (const VyrInput* input = vyr->pInput) {
        tickContents(ConsoleKeys::of(*input));
    }
}

bool Console::opens(const ConsoleKeys& keys) const
{
    return vyr && !vyr->bDebugLocked && keys.wentDown(kKeyGrave) && keys.isDown(kKeyLeftShift);
}

bool Console::takesKeys(const ConsoleKeys& keys) const { return bOpen || opens(keys); }

void Console::tickContents(const ConsoleKeys& keys)
{
    // The chord ends the frame, so characters typed along with it do not reach the command line.
    if (opens(keys)) {
        bOpen = !bOpen;
        return;
    }
    if (!bOpen) {
        return;
    }
    for (char16_t c : keys.typedText) {
        typeCharacter(c);
    }
    // Tests the held key, not the press, so holding it scrolls one line per tick.
    if (keys.isDown(kKeyPageUp)) {
        if (viewLine > 0) {
            --viewLine;
        }
    } else if (keys.isDown(kKeyPageDown) && viewLine < static_cast<int32_t>(lines.size()) - 1) {
        ++viewLine;
    }
}

void Console::typeCharacter(char16_t c)
{
    if (c == 13) {
        // executeCommand takes its string by value and therefore works on a copy of the line.
        executeCommand(inputLine);
        inputLine.clear();
    } else if (c == 8) {
        if (!inputLine.empty()) {
            inputLine.pop_back();
        }
    } else if (c != 0) {
        inputLine.push_back(c);
    }
}

void Console::executeCommand(std::u16string command)
{
    int number = 0;
    double real = 0;
    if (matchCommand(command, u"debug", "%d", number)) {
        vyr->debugLevel = number;
    } else if (matchCommand(command, u"fps", "%lf", real)) {
        vyr->timer.init(real);
    } else if (matchCommand(command, u"fontcache", "%d", number)) {
        if (vyr->pVyrGraphics) {
            vyr->pVyrGraphics->bEnableFontCache = number != 0;
        }
    } else if (matchCommand(command, u"rel", "%d", number)) {
        // opens() refuses the chord while this is set, so after "rel 1" the keys no longer toggle
        // the console; "rel 0" typed into the open console restores them.
        vyr->bDebugLocked = number != 0;
    } else if (command == u"crash") {
        VYR_FATAL(u"Crash requested.");
    } else if (!command.empty() && !(gameCommands && gameCommands(command))) {
        // The game is asked only after the built-in commands have failed to match, and an empty
        // line is ignored. The command is passed as an argument, so a percent sign in it is not
        // read as a format.
        print(u"Unknown command: %s", command);
    }
}

/*
 * Runs a text console: each tick turns key state into toggling, typing and scrolling, and Enter
 * hands the typed line to a small command matcher. Output is a bounded list of lines that is also
 * sent to the logger when there is one. The view index follows new output only while it stands on
 * the last line.
 */
#include "core/Console.h"

#include <cstdio>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "media/VyrInput.h"

namespace {

// Matches "<word> <number>": the word, optional blanks, then a number read with the scanf format.
template <class T>
bool matchCommand(const std::u16string& command, std::u16string_view word, const char* format, T& value)
{
    // Only the prefix is compared, so "debug5" works like "debug 5", while "debug" alone has no
    // number to read and ends up as an unknown command. The format must fit T: %d for int, %lf for
    // double.
    if (!command.starts_with(word)) {
        return false;
    }
    std::string rest = wideToUtf8(std::u16string_view(command).substr(word.size()));
    return std::sscanf(rest.c_str(), format, &value) == 1;
}

}  // namespace

Console::Console() { VYR_LOG(u"Starting console..."); }

void Console::printLine(const std::u16string& line)
{
    // Taken before the push, since the new line changes which index is last.
    bool following = viewLine == static_cast<int32_t>(lines.size()) - 1;
    lines.push_back(line);
    if (vyr && vyr->pLogger) {
        vyr->pLogger->log(u"> %s", line);
    }
    if (following) {
        ++viewLine;
    }
    if (lines.size() > kMaxLines) {
        lines.pop_front();
        // Dropping the oldest line shifts every index down by one; the view moves with it to stay
        // on the same text, or stops at 0.
        viewLine = viewLine > 0 ? viewLine - 1 : 0;
    }
}

void Console::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    if (const VyrInput* input = vyr->pInput) {
        tickContents(ConsoleKeys{input->keyState.data(), input->prevKeyState.data(), input->typedChar});
    }
}

void Console::tickContents(const ConsoleKeys& keys)
{
    if (vyr && !vyr->bDebugLocked && keys.wentDown(kKeyGrave) && keys.isDown(kKeyLeftShift)) {
        bOpen = !bOpen;
        // Leaving here keeps the character of the toggling key out of the input line.
        return;
    }
    if (!bOpen) {
        return;
    }
    typeCharacter(keys.typedChar);
    // Tests the held state, not the press, so holding the key scrolls one line per tick.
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
    } else if (matchCommand(command, u"rel", "%d", number)) {
        // Any nonzero number locks the toggle in tickContents. A console already open still takes
        // input, so "rel 0" can unlock it.
        vyr->bDebugLocked = number != 0;
    } else if (command == u"crash") {
        VYR_FATAL(u"Crash requested.");
    } else if (!command.empty()) {
        print(u"Unknown command: %s", command);
    }
}

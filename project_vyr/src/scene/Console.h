#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "scene/Context.h"
#include "core/TextUtils.h"

class VyrInput;

// The key states the console reads each frame: input codes 0..455 with bit 7 set while down, in this poll
// and in the previous one, and the characters typed since the last frame, in order.
struct ConsoleKeys {
    const uint8_t* keyState = nullptr;
    const uint8_t* prevKeyState = nullptr;
    std::u16string_view typedText;

    bool isDown(int code) const { return (keyState[code] & 0x80) != 0; }
    bool wentDown(int code) const { return isDown(code) && (prevKeyState[code] & 0x80) == 0; }
    // The keys of this frame as the input service holds them.
    static ConsoleKeys of(const VyrInput& input);
};

// The debug console: a bounded list of printed lines, a command line and its commands. Opened with
// Left Shift + grave while the debug features are unlocked. While open it draws its command line at the
// bottom of the screen and the lines above it in the engine's system font, one unit per viewport pixel.
class Console : public Context {
    VYR_CLASS(Console)
public:
    // Oldest lines are dropped beyond this many.
    static constexpr size_t kMaxLines = 500;
    static constexpr int kKeyGrave = 41;
    static constexpr int kKeyLeftShift = 42;
    static constexpr int kKeyPageUp = 201;
    static constexpr int kKeyPageDown = 209;

    Console();

    // Points the camera so that one unit of the console's plane is one viewport pixel, the origin its centre.
    void onGraphicsReset() override;

    template <class... A>
    void print(std::u16string_view format, const A&... args)
    {
        printLine(formatString(format, args...));
    }
    void printLine(const std::u16string& line);

    // Once per frame: the open chord, typing, Enter, Backspace and scrolling, read from the input service.
    void tickContents(double time, double dt) override;
    void tickContents(const ConsoleKeys& keys);
    // Whether the keys of this frame are the console's: it is open, or they open it. The screens beneath it
    // then see none of them.
    bool takesKeys(const ConsoleKeys& keys) const;
    virtual void executeCommand(std::u16string command);
    void renderContents() override;

    const std::deque<std::u16string>& getLines() const { return lines; }
    int32_t viewLine = -1;
    std::u16string inputLine;
    bool bOpen = false;
    int32_t visibleLines = 40;
    // The game's own commands: asked before a command is reported unknown; true when it took the command.
    std::function<bool(const std::u16string& command)> gameCommands;

private:
    bool opens(const ConsoleKeys& keys) const;
    void typeCharacter(char16_t c);

    std::deque<std::u16string> lines;
};

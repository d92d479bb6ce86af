#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "media/InputScript.h"

class VyrInput;

// Plays a test script into the input service as the devices and the window would: codes are held and
// released, typed text arrives one character per frame, pointer actions become mouse events at the
// window point of their virtual position.
class ScriptedInput {
public:
    // Loads the script; a script that cannot be read is fatal.
    explicit ScriptedInput(const std::u16string& path);
    explicit ScriptedInput(InputScript parsed) : script(std::move(parsed)) {}

    // Feeds the actions of the frame about to start, and the next queued character.
    void feed(VyrInput& input, int64_t frame);
    bool isQuitRequested() const { return quitRequested; }

private:
    void apply(VyrInput& input, const InputAction& action);

    InputScript script;
    std::deque<char16_t> pendingText;
    bool quitRequested = false;
};

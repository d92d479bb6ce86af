#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One scripted input event, fed into the same tables as the devices.
struct InputAction {
    enum class Kind {
        KeyDown,
        KeyUp,
        Text,
        PointerMove,
        PointerDown,
        PointerUp,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        Quit
    };
    Kind kind = Kind::KeyDown;
    // Input code 0..455 for keys, mouse button 0..2 for the pointer, notches for Wheel, contact id for touches.
    int32_t code = 0;
    std::u16string text;    // characters for Text
    float x = 0, y = 0;     // virtual-screen position (origin bottom left, y up) for pointer actions
};

// A test script of input by frame number. One action per line, '#' starts a comment:
//   <frame> key <code> down|up      hold or release an input code
//   <frame> tap <code>              down at this frame, up at the next
//   <frame> text <characters...>    type the rest of the line
//   <frame> move <x> <y>            move the pointer (virtual-screen units)
//   <frame> down|up <x> <y> [b]     press or release mouse button b (default 0, the left one) at x, y
//   <frame> click <x> <y> [b]       down at this frame, up at the next
//   <frame> touch down|move|up <id> <x> <y>   a finger (contact id 0 or more) lands, moves or lifts at x, y
//   <frame> quit                    end the run as if the window were closed
class InputScript {
public:
    // Parses a script; on failure returns nothing and sets the error to "line N: reason".
    static std::optional<InputScript> parse(std::u16string_view text, std::u16string& error);
    static std::optional<InputScript> load(const std::u16string& path, std::u16string& error);

    // The actions of one frame, in script order.
    std::vector<InputAction> actionsAt(int64_t frame) const;
    int64_t lastFrame() const;

private:
    std::multimap<int64_t, InputAction> actions;
};

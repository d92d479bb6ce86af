#pragma once
#include <array>
#include <cstdint>

// The keyboard as a foreground device: reads fail while the window has no focus and once after the focus
// returns (the caller acquires the device again), so the last state survives a focus change. A key pressed since
// the last read reads as down even when it was let go before it: a tap between two frames is not lost.
class SdlKeyboard {
public:
    // Fills 256 key codes (0x80 = down) from SDL's keyboard state and the presses since the last read; false when
    // not acquired.
    bool read(std::array<uint8_t, 256>& state);
    // Acquiring works only while the window has the focus.
    void acquire();
    void setFocus(bool focused);

    // The window saw the key (an SDL scan code) go down.
    static void notePress(int scancode);

private:
    bool focused = true;
    bool acquired = false;
};

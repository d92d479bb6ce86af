#pragma once
#include <array>
#include <cstdint>

// The keyboard as a foreground device: reads fail while the window has no focus and once after the focus
// returns (the caller acquires the device again), so the last state survives a focus change.
class SdlKeyboard {
public:
    // Fills 256 key codes (0x80 = down) from SDL's keyboard state; false when not acquired.
    bool read(std::array<uint8_t, 256>& state) const;
    // Acquiring works only while the window has the focus.
    void acquire();
    void setFocus(bool focused);

private:
    bool focused = true;
    bool acquired = false;
};

#pragma once
#include <array>
#include <cstdint>

// The raw state of one game controller as the input service reads it: stick axes in -1000..1000 with y
// growing downward, point-of-view hats in hundredths of degrees clockwise from up (kHatCentred when
// centred), and 32 buttons with bit 7 as the pressed flag.
struct JoystickState {
    static constexpr uint32_t kHatCentred = 0xFFFFFFFFu;

    int32_t lX = 0, lY = 0, lZ = 0;
    int32_t lRx = 0, lRy = 0, lRz = 0;
    std::array<int32_t, 2> sliders{};
    std::array<uint32_t, 4> pov{kHatCentred, kHatCentred, kHatCentred, kHatCentred};
    std::array<uint8_t, 32> buttons{};
};

// Hundredths of degrees of a hat from its four directions; kHatCentred when none or opposing ones.
uint32_t hatAngle(bool up, bool right, bool down, bool left);

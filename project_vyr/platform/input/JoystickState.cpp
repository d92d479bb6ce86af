#include "platform/input/JoystickState.h"

uint32_t hatAngle(bool up, bool right, bool down, bool left)
{
    int dx = (right ? 1 : 0) - (left ? 1 : 0);
    int dy = (up ? 1 : 0) - (down ? 1 : 0);
    // Indexed by (dy + 1) * 3 + (dx + 1): angles clockwise from up.
    static constexpr uint32_t kAngles[9] = {22500, 18000, 13500, 27000, JoystickState::kHatCentred, 9000, 31500, 0, 4500};
    return kAngles[(dy + 1) * 3 + (dx + 1)];
}

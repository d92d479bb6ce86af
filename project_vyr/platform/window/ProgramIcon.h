#pragma once
#include <cstdint>
#include <vector>

// The program's icon, drawn into the executable rather than read from the data (the window exists before the
// data is mounted): a green ship seen from above, nose up, on a transparent square.
class ProgramIcon {
public:
    static constexpr int32_t kSide = 32;

    // kSide x kSide ARGB pixels, row by row from the top.
    static std::vector<uint32_t> pixels();

private:
    // Whether the point (fractions of the side, from the top left) lies on the hull or on a wing.
    static bool onShip(float u, float v);
    static bool onCockpit(float u, float v);
};

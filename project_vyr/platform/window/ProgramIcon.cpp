#include "platform/window/ProgramIcon.h"

#include <cmath>

namespace {

constexpr uint32_t kHull = 0xFF30B040;
constexpr uint32_t kCockpit = 0xFFC0F0FF;
constexpr uint32_t kOutline = 0xFF103818;
constexpr uint32_t kClear = 0x00000000;
// One pixel of the side, as a fraction.
constexpr float kPixel = 1.0f / ProgramIcon::kSide;

}  // namespace

bool ProgramIcon::onShip(float u, float v)
{
    const float fromMiddle = std::fabs(u - 0.5f);
    // A hull that widens from the nose at the top to the tail, and swept wings over its lower half.
    const bool hull = v > 0.06f && v < 0.9f && fromMiddle < 0.05f + 0.1f * (v - 0.06f);
    const bool wing = v > 0.45f && v < 0.8f && fromMiddle < 0.45f * (v - 0.45f) / 0.35f + 0.05f;
    return hull || wing;
}

bool ProgramIcon::onCockpit(float u, float v) { return std::hypot(u - 0.5f, (v - 0.36f) * 0.6f) < 0.06f; }

std::vector<uint32_t> ProgramIcon::pixels()
{
    std::vector<uint32_t> image(static_cast<size_t>(kSide * kSide), kClear);
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * kPixel;
            const float v = (static_cast<float>(y) + 0.5f) * kPixel;
            if (!onShip(u, v)) {
                continue;
            }
            const bool edge = !onShip(u - kPixel, v) || !onShip(u + kPixel, v) || !onShip(u, v - kPixel) ||
                              !onShip(u, v + kPixel);
            image[static_cast<size_t>(y * kSide + x)] = edge ? kOutline : onCockpit(u, v) ? kCockpit : kHull;
        }
    }
    return image;
}

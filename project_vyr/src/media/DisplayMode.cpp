/*
 * Matches a display size to a familiar aspect ratio for showing to the user. Without a match the
 * aspect stays equal to the size itself, which toString takes as the sign to print no ratio.
 */
#include "media/DisplayMode.h"

#include <cmath>

#include "core/TextUtils.h"

namespace {

struct Ratio {
    float value;
    int32_t x;
    int32_t y;
};

// The reference values are the rounded ones a user reads, with a tolerance that still catches the exact ratios.
constexpr Ratio kRatios[] = {{1.25f, 5, 4}, {1.33f, 4, 3}, {1.5f, 3, 2}, {1.6f, 16, 10}, {1.66f, 5, 3}, {1.77f, 16, 9}};

} // namespace

DisplayMode::DisplayMode(int32_t w, int32_t h) : width(w), height(h), aspectX(w), aspectY(h)
{
    if (h == 0) {
        return;
    }
    const float r = static_cast<float>(w) / static_cast<float>(h);
    for (const Ratio& ratio : kRatios) {
        // 1920x1080 gives 1.7778, within 0.01 of 1.77, so it becomes 16:9.
        if (std::fabs(ratio.value - r) < 0.01f) {
            aspectX = ratio.x;
            aspectY = ratio.y;
            return;
        }
    }
    // Catches whole ratios missing from the table: 2560x1280 gives 2:1. The division truncates, so
    // a ratio just below a whole number is not matched.
    const int32_t q = w / h;
    if (std::fabs(static_cast<float>(q) - r) < 0.01f) {
        aspectX = q;
        aspectY = 1;
    }
}

std::u16string DisplayMode::toString() const
{
    if (aspectX == width) {
        return formatString(u"%dx%d", width, height);
    }
    return formatString(u"%dx%d (%d:%d)", width, height, aspectX, aspectY);
}

#pragma once
#include <cstdint>

// A pixel rectangle of images, textures and the viewport: left, top, bottom, right (bottom before
// right), right and bottom exclusive.
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
};

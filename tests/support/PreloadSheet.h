#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A texture sheet in the binary ".ini.preload" form the data generator writes: the image size, whether it has alpha,
// the frames (left, top, width, height, origin adjustments). Malformed bytes give frames = -1.
struct PreloadSheet {
    int width = 0, height = 0, frames = -1;
    bool alpha = false;
    std::vector<std::vector<int>> rects;
};

inline PreloadSheet parsePreload(const std::vector<uint8_t>& b)
{
    const auto u32 = [&b](size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    };
    PreloadSheet sheet;
    if (b.size() < 20 || u32(0) != 1)
        return sheet;
    sheet.width = int(u32(4));
    sheet.height = int(u32(8));
    sheet.alpha = b[12] != 0;
    const size_t frames = u32(16);
    if (b.size() != 20 + frames * 24)
        return PreloadSheet{};
    sheet.frames = int(frames);
    for (size_t i = 0; i < frames; ++i) {
        std::vector<int> rect;
        for (size_t k = 0; k < 6; ++k)
            rect.push_back(int32_t(u32(20 + i * 24 + k * 4)));
        sheet.rects.push_back(rect);
    }
    return sheet;
}

#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A texture sheet in the binary ".ini.preload" form the data generator writes: the image size, whether it has alpha,
// the frames (left, top, width, height, origin adjustments) and, for frames that lie in a shared image (an atlas),
// that image's path. Malformed bytes give frames = -1.
struct PreloadSheet {
    int width = 0, height = 0, frames = -1;
    bool alpha = false;
    std::vector<std::vector<int>> rects;
    std::string image;

    // The image holding the frames: the shared one, or the texture's own at `path`.
    std::string imageOf(const std::string& path) const { return image.empty() ? path : image; }
};

inline PreloadSheet parsePreload(const std::vector<uint8_t>& b)
{
    const auto u32 = [&b](size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    };
    PreloadSheet sheet;
    const uint32_t version = b.size() < 20 ? 0 : u32(0);
    if (version != 1 && version != 2)
        return sheet;
    sheet.width = int(u32(4));
    sheet.height = int(u32(8));
    sheet.alpha = b[12] != 0;
    const size_t frames = u32(16);
    const size_t end = 20 + frames * 24;
    if (version == 1 ? b.size() != end : b.size() < end + 4 || b.size() != end + 4 + u32(end))
        return PreloadSheet{};
    sheet.frames = int(frames);
    for (size_t i = 0; i < frames; ++i) {
        std::vector<int> rect;
        for (size_t k = 0; k < 6; ++k)
            rect.push_back(int32_t(u32(20 + i * 24 + k * 4)));
        sheet.rects.push_back(rect);
    }
    if (version == 2)
        sheet.image.assign(b.begin() + long(end) + 4, b.end());
    return sheet;
}

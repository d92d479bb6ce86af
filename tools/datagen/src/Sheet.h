#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct Size {
    int w, h;
};

// One frame of a texture sheet in image pixels, with the origin adjustment that moves it when drawn.
struct Frame {
    int left, top, width, height;
    int adjustX = 0, adjustY = 0;
};

// Places frames of the given sizes in order, left to right in rows no wider than maxWidth (or the widest frame).
struct SheetLayout {
    std::vector<Frame> frames;
    int width = 0, height = 0;
};
SheetLayout layoutFrames(const std::vector<Size>& sizes, int maxWidth);

// The ".ini" text of a sheet: sections "Skin N" with left/top/width/height and non-zero origin adjustments.
std::string sheetIni(const std::vector<Frame>& frames);
// The binary ".ini.preload" form of the same sheet.
std::vector<uint8_t> sheetPreload(int imageWidth, int imageHeight, bool hasAlpha, const std::vector<Frame>& frames);
}

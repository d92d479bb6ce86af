/*
 * Packs sprite frames into rows and describes the finished sheet in two forms, an INI text and a
 * binary block. Frame order is the identity of a frame throughout: the position in the input
 * becomes the section number and the place in the binary list.
 */
#include "Sheet.h"

#include <algorithm>

#include "Output.h"

namespace datagen {

SheetLayout layoutFrames(const std::vector<Size>& sizes, int maxWidth)
{
    SheetLayout layout;
    // Raising the limit to the widest frame ensures that each frame fits a row of its own.
    for (const Size& size : sizes)
        maxWidth = std::max(maxWidth, size.w);
    int x = 0, y = 0, rowHeight = 0;
    for (const Size& size : sizes) {
        // With a limit of 100, sizes 60x10, 50x20 and 30x5 land at (0,0), (0,10) and (50,10), and
        // the sheet becomes 80 by 30. An empty list gives 0 by 0.
        if (x + size.w > maxWidth) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        layout.frames.push_back({x, y, size.w, size.h});
        x += size.w;
        rowHeight = std::max(rowHeight, size.h);
        layout.width = std::max(layout.width, x);
    }
    layout.height = y + rowHeight;
    return layout;
}

std::string sheetIni(const std::vector<Frame>& frames)
{
    // The text starts with the UTF-8 byte order mark.
    std::string text = "\xEF\xBB\xBF";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        text += "[Skin " + std::to_string(i) + "]\r\n";
        text += "left=" + std::to_string(f.left) + "\r\n";
        text += "top=" + std::to_string(f.top) + "\r\n";
        text += "width=" + std::to_string(f.width) + "\r\n";
        text += "height=" + std::to_string(f.height) + "\r\n";
        if (f.adjustX)
            text += "origin_adjust_x=" + std::to_string(f.adjustX) + "\r\n";
        if (f.adjustY)
            text += "origin_adjust_y=" + std::to_string(f.adjustY) + "\r\n";
    }
    return text;
}

std::vector<uint8_t> sheetPreload(int imageWidth, int imageHeight, bool hasAlpha, const std::vector<Frame>& frames)
{
    ByteWriter out;
    out.u32(1);
    out.u32(uint32_t(imageWidth));
    out.u32(uint32_t(imageHeight));
    out.u8(hasAlpha ? 1 : 0);
    // These three zero bytes fill up the flag to four bytes, so the fields after it stay on
    // multiples of four.
    out.u8(0);
    out.u8(0);
    out.u8(0);
    out.u32(uint32_t(frames.size()));
    // Each frame takes 24 bytes after a 20-byte head, so two frames make 68. The adjustments are
    // written even when zero, unlike in the INI text.
    for (const Frame& f : frames) {
        out.i32(f.left);
        out.i32(f.top);
        out.i32(f.width);
        out.i32(f.height);
        out.i32(f.adjustX);
        out.i32(f.adjustY);
    }
    return std::move(out.bytes);
}

}

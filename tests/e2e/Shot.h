#pragma once
// The pixels of a screenshot the program wrote.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// The pixels of a screenshot (a 24-bit BMP, whose rows are stored from the bottom up), by column and row from the
// top left.
class Shot {
public:
    explicit Shot(std::string bmp) : bytes(std::move(bmp))
    {
        if (bytes.size() >= 54 && bytes.compare(0, 2, "BM") == 0) {
            width = static_cast<uint8_t>(bytes[18]) | static_cast<uint8_t>(bytes[19]) << 8;
            height = static_cast<uint8_t>(bytes[22]) | static_cast<uint8_t>(bytes[23]) << 8;
            stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
        }
    }

    bool read() const { return width > 0 && bytes.size() >= 54 + stride * static_cast<size_t>(height); }
    // Blue, green and red of the pixel added up.
    int brightness(int x, int y) const
    {
        const size_t at = offset(x, y);
        return static_cast<uint8_t>(bytes[at]) + static_cast<uint8_t>(bytes[at + 1]) +
               static_cast<uint8_t>(bytes[at + 2]);
    }
    // Whether the pixel lies in the picture and `pick` takes its red, green and blue.
    template <class Pick>
    bool picks(int x, int y, const Pick& pick) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return false;
        }
        const size_t at = offset(x, y);
        return at + 3 <= bytes.size() && pick(static_cast<uint8_t>(bytes[at + 2]), static_cast<uint8_t>(bytes[at + 1]),
                                              static_cast<uint8_t>(bytes[at]));
    }
    // Whether `pick` takes any pixel of the row between the columns `left` and `right`.
    template <class Pick>
    bool rowPicks(int y, int left, int right, const Pick& pick) const
    {
        for (int x = left; x <= right; ++x) {
            if (picks(x, y, pick)) {
                return true;
            }
        }
        return false;
    }

    int width = 0;
    int height = 0;

private:
    size_t offset(int x, int y) const
    {
        return 54 + static_cast<size_t>(height - 1 - y) * stride + static_cast<size_t>(x) * 3;
    }

    std::string bytes;
    size_t stride = 0;
};

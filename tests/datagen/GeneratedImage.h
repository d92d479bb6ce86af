#pragma once
// Reading the generator's output in tests: files of the built data folder and its 32-bit TGA pictures.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline const std::string kGeneratedData = std::string(VYR_TEST_BIN_DIR) + "/data/";

inline std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A 32-bit bottom-up TGA as the generator writes it; pixel (x, y) counts from the top left.
struct Tga {
    explicit Tga(std::vector<uint8_t> b) : bytes(std::move(b))
    {
        if (bytes.size() >= 18) {
            width = bytes[12] | bytes[13] << 8;
            height = bytes[14] | bytes[15] << 8;
        }
        if (bytes.size() != 18 + size_t(width) * size_t(height) * 4)
            width = height = 0;
    }
    uint32_t pixel(int x, int y) const
    {
        const uint8_t* p = &bytes[18 + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    std::vector<uint8_t> bytes;
    int width = 0, height = 0;
};

#pragma once
#include <cstdint>
#include <string>
#include <vector>

// JPEG through libjpeg's IJG interface, with every libjpeg error turned into a returned failure
// (the decompressor or compressor is always released).
struct JpegFailure {
    std::u16string message;
    // The function the failure is reported from: "my_error_exit", "kb_fill_input_buffer" or the decoder.
    std::u16string function;
};

struct JpegPixels {
    int32_t width = 0;
    int32_t height = 0;
    // Rows from the top, 3 bytes (red, green, blue) per pixel; empty after a header-only read.
    std::vector<uint8_t> rgb;
};

// Decodes the whole file held in memory; data that ends early is an error.
bool decodeJpeg(const uint8_t* bytes, uint32_t size, bool headerOnly, JpegPixels& out, JpegFailure& failure);
// Encodes rows of red, green, blue bytes with libjpeg's defaults and the given quality.
bool encodeJpeg(const JpegPixels& image, int32_t quality, std::vector<uint8_t>& out, JpegFailure& failure);

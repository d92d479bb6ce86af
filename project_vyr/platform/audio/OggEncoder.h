#pragma once
#include <cstdint>
#include <vector>

// Encodes PCM into an OGG Vorbis file in memory: for the data generator, tests and benchmarks.
class OggEncoder {
public:
    // `interleaved` holds samples in -1..1, `channels` per frame; quality is Vorbis's -0.1..1.
    // Empty when the format cannot be encoded.
    static std::vector<uint8_t> encode(const std::vector<float>& interleaved, int channels, int rate,
        float quality = 0.5f);
};

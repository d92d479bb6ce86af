#pragma once
#include <cstdint>
#include <vector>

namespace datagen {

// Encodes mono float samples as OGG Vorbis (VBR). The stream serial is fixed so the output is reproducible.
std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int rate, float quality, int serial);

}

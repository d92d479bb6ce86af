#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The generator every peer shares: a Mersenne Twister that all peers seed with the same value at the same point
// of the message stream and then draw from in the same order, so replicated bodies draw the same numbers. Draws
// are allowed only inside a body that runs on every peer.
class NetRandom {
public:
    static constexpr int32_t kWords = 624;
    static constexpr int32_t kUnseeded = 625;
    // Size of the generator in a recording: the state words and the index.
    static constexpr size_t kBytes = kWords * 4 + 4;

    void seed(uint32_t s);
    uint32_t next();
    // 0..n-1 (0 when n is 0, drawing nothing).
    uint32_t getI(uint32_t n);
    // [0, x) for x > 0, (x, 0] for x < 0, 0 when x is 0 (drawing nothing).
    float getF(float x);
    float getFRange(float min, float max) { return min + getF(max - min); }
    // One output scaled to x as getF does.
    static float scaleToF(uint32_t output, float x);

    // The generator as the 2500 bytes of a recording, little-endian, and back.
    void save(uint8_t* bytes) const;
    void load(const uint8_t* bytes);

    std::array<uint32_t, kWords> state{};
    int32_t index = kUnseeded;

private:
    void regenerate();
};

/*
 * Produces the MT19937 sequence: a seeded block of state words is regenerated in place whenever it
 * is used up, and each draw tempers one word of it. getI and getF first check that the current
 * role executes as both server and client, while next and scaleToF make no such check. Saving the
 * words together with the index lets a loaded generator go on at the very next draw.
 */
#include "net/NetRandom.h"

#include <cmath>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "net/NetRole.h"

namespace {
constexpr uint32_t kDefaultSeed = 5489;
constexpr int32_t kShift = 397;

void requireSharedBody()
{
    VYR_CHECK(THEROLE != nullptr);
    VYR_CHECK(THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient);
}

void putWord(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = uint8_t(value >> (8 * i));
    }
}

uint32_t getWord(const uint8_t* at) { return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24; }
}

void NetRandom::seed(uint32_t s)
{
    state[0] = s;
    for (int32_t i = 1; i < kWords; ++i) {
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + uint32_t(i);
    }
    // Marks the block as used up, so the first draw regenerates it before any word is handed out.
    index = kWords;
}

void NetRandom::regenerate()
{
    for (int32_t i = 0; i < kWords; ++i) {
        const uint32_t y = (state[i] & 0x80000000u) | (state[(i + 1) % kWords] & 0x7fffffffu);
        // The order matters, as later steps read words already renewed: from i = 227 on, (i + 397)
        // % 624 wraps round to word 0.
        state[i] = state[(i + kShift) % kWords] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    }
    index = 0;
}

uint32_t NetRandom::next()
{
    // A generator loaded from a file may hold any index; anything out of range starts a fresh block.
    if (index < 0 || index >= kWords) {
        // An index of 624 is a used-up block that keeps its state; any other value out of range,
        // such as kUnseeded, replaces the state with the default seed.
        if (index != kWords) {
            seed(kDefaultSeed);
        }
        regenerate();
    }
    uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

uint32_t NetRandom::getI(uint32_t n)
{
    requireSharedBody();
    return n == 0 ? 0 : next() % n;
}

float NetRandom::getF(float x)
{
    requireSharedBody();
    if (x == 0) {
        return 0;
    }
    return scaleToF(next(), x);
}

float NetRandom::scaleToF(uint32_t output, float x)
{
    // For x = 1 the largest output, 4294967295, scales to exactly 1, which fmod folds to 0.
    const auto scaled = float(std::fmod(double(output) * x / 4294967295.0, double(x)));
    // A value just short of x can round to x itself as a float; it stays short of it.
    return scaled == x ? std::nextafter(x, 0.0f) : scaled;
}

void NetRandom::save(uint8_t* bytes) const
{
    for (int32_t i = 0; i < kWords; ++i) {
        putWord(bytes + 4 * i, state[i]);
    }
    putWord(bytes + 4 * kWords, uint32_t(index));
}

void NetRandom::load(const uint8_t* bytes)
{
    for (int32_t i = 0; i < kWords; ++i) {
        state[i] = getWord(bytes + 4 * i);
    }
    index = int32_t(getWord(bytes + 4 * kWords));
}

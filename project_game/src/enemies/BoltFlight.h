#pragma once
#include <cstdint>

class Packet;

// The flight a bolt and an energy ball share: the speed and the scale their launch gives, replicated after the
// bullet's state with the shot's colour.
struct BoltFlight {
    float speed = 0;
    float scale = 1.0f;

    // Speed and scale as 16-bit floats, then the colour's raw 32 bits.
    void carry(Packet& packet, uint32_t& colour);
};

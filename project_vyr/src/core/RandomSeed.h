#pragma once
#include <cstdint>

// The engine's process-wide generator state: state = state * 214013 + 2531011 (mod 2^32), initially 1.
extern uint32_t randomSeed;

// One step of the generator; the value is the state shifted right by 16 bits (0..65535).
uint32_t localRandom();

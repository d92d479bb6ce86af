#pragma once
#include <cstdint>

// 32 bits from the operating system's random source (never a clock-seeded generator).
uint32_t systemRandom32();

#pragma once
#include "core/MathConstants.h"

// The spreads of the weapons' fans, as fractions of pi in single precision.
namespace WeaponAngles {
constexpr float kPiBy64 = kPi / 64;
constexpr float kPiBy32 = kPi / 32;
constexpr float kPiBy16 = kPi / 16;
constexpr float k3PiBy32 = 3 * kPi / 32;
}

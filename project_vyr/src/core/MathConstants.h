#pragma once
#include <numbers>

// Angles in radians, as single floats, for movement, effects and drawing.
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2 * kPi;
inline constexpr float kHalfPi = kPi / 2;

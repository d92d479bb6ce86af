#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

// Angles compared by tests in double precision.
namespace angle_math {
inline double wrapped(double a)
{
    a = std::fmod(a, 2 * std::numbers::pi);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

// The angle between two directions, the short way round.
inline double angleGap(double a, double b)
{
    const double d = wrapped(a - b);
    return std::min(d, 2 * std::numbers::pi - d);
}
}

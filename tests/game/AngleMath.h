#pragma once
#include <algorithm>
#include <cmath>

// Angles compared by tests in double precision.
namespace angle_math {
constexpr double kPi = 3.14159265358979;

inline double wrapped(double a)
{
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

// The angle between two directions, the short way round.
inline double angleGap(double a, double b)
{
    const double d = wrapped(a - b);
    return std::min(d, 2 * kPi - d);
}
}

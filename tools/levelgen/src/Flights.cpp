/*
 * Turns a few numbers into flights for LevelBuilder: path points in view coordinates, the seconds
 * to fly them and, for a drop, holding and firing. Nothing is placed here; the builder moves the
 * points to the rail.
 */
#include "Flights.h"

namespace {

constexpr float kOutside = 480;
constexpr float kAbove = 320;

float side(bool fromRight) { return fromRight ? 1.0f : -1.0f; }

}  // namespace

LevelBuilder::Flight Flights::across(bool fromRight, float y, float seconds)
{
    // The sign mirrors the path: from the right at y 200 it runs (480, 200), (150, 150), (-150,
    // 150), (-480, 200).
    const float s = side(fromRight);
    return {{V3(s * kOutside, y, 0), V3(s * 150, y - 50, 0), V3(-s * 150, y - 50, 0), V3(-s * kOutside, y, 0)},
            seconds};
}

LevelBuilder::Flight Flights::dive(float x, float seconds)
{
    // For x 240 the points are (240, 320), (144, -120), (-48, -170) and (-240, 320).
    return {{V3(x, kAbove, 0), V3(x * 0.6f, -120, 0), V3(-x * 0.2f, -170, 0), V3(-x, kAbove, 0)}, seconds};
}

LevelBuilder::Flight Flights::drop(const V3& to, float seconds, double fireEvery)
{
    // Holding is switched on here, so the last point must be the place to stay.
    return {{V3(to.x * 0.5f, kAbove, 0), V3(to.x * 0.8f, to.y + 80, 0), to}, seconds, true, fireEvery};
}

LevelBuilder::Flight Flights::entry(bool fromRight, float seconds)
{
    const float s = side(fromRight);
    return {{V3(s * kOutside, kAbove - 60, 0), V3(s * 220, 170, 0), V3(0, 110, 0)}, seconds};
}

LevelBuilder::Flight Flights::loop(bool fromRight, float seconds)
{
    const float s = side(fromRight);
    return {{V3(s * kOutside, 160, 0), V3(s * 40, 120, 0), V3(-s * 120, -40, 0), V3(s * 60, -150, 0),
             V3(s * kOutside, -60, 0)},
            seconds};
}

LevelBuilder::Flight Flights::rise(float x, float seconds)
{
    return {{V3(x, -kAbove, 0), V3(x * 0.7f, 0, 0), V3(x * 1.2f, kAbove, 0)}, seconds};
}

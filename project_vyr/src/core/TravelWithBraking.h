#pragma once
#include <cmath>

#include "core/LerpFunctions.h"

// The distance covered t seconds into a run over `distance` that cruises at `speed` and brakes at `braking` so
// as to stop exactly at the end (an ease-out over the whole run when the distance is too short to reach the
// cruise); `done` tells whether the run is over. A run of no distance is over at once; one with no speed or no
// braking would never end and jumps to its end.
inline float travelWithBraking(float distance, float speed, float braking, float t, bool& done)
{
    done = false;
    if (distance <= 0) {
        done = true;
        return 0;
    }
    if (speed <= 0 || braking <= 0) {
        done = true;
        return distance;
    }
    const float brakingTime = speed / braking;
    const float cruise = distance - braking * brakingTime * brakingTime / 2;
    if (cruise > 0) {
        if (speed * t <= cruise) {
            return speed * t;
        }
        float m = t - cruise / speed;
        if (m >= brakingTime) {
            done = true;
            m = brakingTime;
        }
        return cruise + speed * m - braking * m * m / 2;
    }
    const float whole = std::sqrt(2 * distance / braking);
    done = t / whole >= 1;
    return lerpEaseOutClamped(0, distance, t / whole);
}

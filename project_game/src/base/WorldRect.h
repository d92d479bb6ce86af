#pragma once
#include "core/V3.h"

// A rectangle of the game world, y growing upwards: left (minimum x), top (maximum y), right (maximum x),
// bottom (minimum y).
struct WorldRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    // Whether the square of half side `half` around the point overlaps the rectangle; touching counts.
    bool overlapsSquare(const V3& p, float half) const
    {
        return !(left > p.x + half || p.x - half > right || p.y - half > top || bottom > p.y + half);
    }
};

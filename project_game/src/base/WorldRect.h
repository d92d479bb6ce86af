#pragma once
#include <algorithm>
#include <iterator>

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

    // The point moved out across the nearest side when it lies inside the rectangle; otherwise the point.
    V3 pushedOut(const V3& p) const
    {
        if (p.x <= left || p.x >= right || p.y <= bottom || p.y >= top) {
            return p;
        }
        const float toSide[] = {p.x - left, right - p.x, top - p.y, p.y - bottom};
        const float nearest = *std::min_element(std::begin(toSide), std::end(toSide));
        V3 out = p;
        if (nearest == toSide[0]) {
            out.x = left;
        } else if (nearest == toSide[1]) {
            out.x = right;
        } else if (nearest == toSide[2]) {
            out.y = top;
        } else {
            out.y = bottom;
        }
        return out;
    }
};

#pragma once
#include <cstdint>

// How a path command shapes a grid it moves along the path: an off-centre shift and a squeeze, each running
// from a start to a stop value by an interpolation curve (its number; 0 holds and leaves the grid as it is).
struct NavGotoBezierSqueezeSettings {
    float offCenterStart = 0;
    float offCenterStop = 0;
    int32_t offCenterInterpolation = 0;
    float squeezeStart = 1.0f;
    float squeezeStop = 1.0f;
    int32_t squeezeInterpolation = 0;
};

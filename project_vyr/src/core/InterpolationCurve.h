#pragma once
#include <cstdint>

// The curves along which interpolated values, angles and vectors go from their start (weight 0) to their target
// (weight 1) as the progress t runs from 0 to 1. The numbers travel in packets and never change.
enum class InterpolationCurve : int32_t {
    Hold = 0,               // 0: stays at the start
    Linear,                 // t
    QuadIn,                 // t^2
    QuadOut,                // 1 - (1 - t)^2
    SineOut,                // sin(t pi / 2)
    SineIn,                 // 1 - cos(t pi / 2)
    SineInOut,              // (1 - cos(t pi)) / 2
    SineThereAndBack,       // sin(t pi): out to the target at t = 1/2 and back
    LinearThereAndBack,     // 2 t up to the target at t = 1/2, then back at the same rate
    QuadThereAndBack,       // eases out to the target at t = 1/2 and eases back in
    LinearPlusSine25,       // t + a sin(2 pi t), running ahead, then behind; a is 25% of 1 / (2 pi)
    LinearPlusSine50,       // the same with 50%
    LinearPlusSine75,       // 75%
    LinearPlusSine100,      // 100%: the steepest that never moves backwards
    LinearMinusSine25,      // t - a sin(2 pi t), running behind, then ahead; a is 25% of 1 / (2 pi)
    LinearMinusSine50,      // the same with 50%
    LinearMinusSine75,      // 75%
    LinearMinusSine100,     // 100%
    Count
};

#pragma once
#include <cstdint>

// How a level's vase polyp convulses: how many times, how hard, how fast each bend dies away, after what first
// wait and with what pause between.
struct AnimatorVasePolypSettings {
    int32_t numConvulsions = 1;
    float convulsionIntensity = 0.5f;
    double convulsionTimeFactor = 0.25;
    double initialDelay = 0;
    double separationDelay = 1.0;
};

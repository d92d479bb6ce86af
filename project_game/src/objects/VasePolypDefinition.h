#pragma once
#include <cstdint>

#include "core/V3.h"

class BendingPlant;

// How a vase polyp convulses, as its level places it: how many times, after what first wait and with what
// pause between, how hard and how fast each bend dies away, the plant that bends and where the sound plays.
struct VasePolypDefinition {
    int32_t numConvulsions = 0;
    double initialDelay = 0;
    double separationDelay = 0;
    float convulsionIntensity = 0;
    double convulsionTimeFactor = 1;
    V3 position;
    BendingPlant* pScenery = nullptr;
};

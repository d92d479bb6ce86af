#pragma once
#include "core/V3.h"
#include "objects/AnimatorVasePolypSettings.h"

class BendingPlant;

// A vase polyp as its level places it: its convulsions, the plant that bends and where the sound plays.
struct VasePolypDefinition {
    AnimatorVasePolypSettings settings;
    V3 position;
    BendingPlant* pScenery = nullptr;
};

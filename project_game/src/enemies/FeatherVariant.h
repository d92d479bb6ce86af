#pragma once
#include "enemies/Feather.h"

// A feather a boss scatters: worth 1 point and left out of the wave's counts.
class FeatherVariant : public Feather {
    VYR_CLASS(FeatherVariant)
public:
    FeatherVariant();
};

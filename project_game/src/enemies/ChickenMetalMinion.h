#pragma once
#include "enemies/ChickenMetal.h"

// A metal chicken that a boss brings along: worth 1 point and left out of the wave's counts.
class ChickenMetalMinion : public ChickenMetal {
    VYR_CLASS(ChickenMetalMinion)
public:
    ChickenMetalMinion();

    void netPostReplicate() override;
};

#pragma once
#include "enemies/Chick.h"

// A chick that a boss brings along: worth 1 point and left out of the wave's counts.
class ChickMinion : public Chick {
    VYR_CLASS(ChickMinion)
public:
    ChickMinion();

    void netPostReplicate() override;
};

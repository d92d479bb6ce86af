#pragma once
#include "player/OutletContinuous.h"

// The plasma gun's beam: a swaying arc as thick as its intensity, noisy while it holds a target.
class OutletPlasma : public OutletContinuous {
    VYR_CLASS(OutletPlasma)
public:
    OutletPlasma();
};

#pragma once
#include "player/OutletContinuous.h"

// The crazy gun's beam: a wandering curve of constant width, flares twice as large.
class OutletCrazyBeam : public OutletContinuous {
    VYR_CLASS(OutletCrazyBeam)
public:
    OutletCrazyBeam();

    // Clients: the beam's width follows the intensity.
    void netPostReplicate() override;
};

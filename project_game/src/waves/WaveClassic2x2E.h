#pragma once
#include "waves/Wave.h"

// Twelve clusters of four pilot chickens fly up from the lower corners of the screen and then keep hopping
// round the corners of their cluster, which turns a quarter and sinks a little with every hop.
class WaveClassic2x2E : public Wave {
    VYR_CLASS(WaveClassic2x2E)
public:
    WaveClassic2x2E();
    void local_createWave() override;
};

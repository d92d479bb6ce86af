#pragma once
#include "waves/Wave.h"

// The stand-in for a pattern this build does not have: it shows the usual intro, makes no enemies and so is
// finished at once, so the campaign goes on past it.
class WaveEmpty : public Wave {
    VYR_CLASS(WaveEmpty)
public:
    void local_createWave() override {}
};

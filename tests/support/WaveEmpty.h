#pragma once
#include "waves/Wave.h"

// A wave for tests that shows the usual intro, makes no enemies and so is finished at once.
class WaveEmpty : public Wave {
    VYR_CLASS(WaveEmpty)
public:
    void local_createWave() override {}
};

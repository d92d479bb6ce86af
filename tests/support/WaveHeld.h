#pragma once
#include "waves/Wave.h"

// A wave for tests that put a session in a wave's play by hand: it is never finished, so the session stays in the
// wave until the test moves it on.
class WaveHeld : public Wave {
public:
    bool isFinished() override { return false; }
};

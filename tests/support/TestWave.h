#pragma once
#include <cstdint>

#include "waves/Wave.h"

// A wave for tests: three test enemies in a row in the middle of the screen, made on every peer.
class TestWave : public Wave {
    VYR_CLASS(TestWave)
public:
    static constexpr int32_t kEnemies = 3;

    TestWave() { cleanSweepEligible = true; }
    void local_createWave() override;
};

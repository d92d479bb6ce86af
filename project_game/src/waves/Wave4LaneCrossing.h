#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;

// Three passes of twelve columns of four cross the screen on four lanes, the lanes alternating in direction.
class Wave4LaneCrossing : public Wave {
    VYR_CLASS(Wave4LaneCrossing)
public:
    static constexpr int32_t kPasses = 3;
    static constexpr int32_t kColumns = 12;
    static constexpr int32_t kLanes = 4;

    Wave4LaneCrossing();
    void local_createWave() override;

private:
    // The enemy of column i on lane j, with chicken frames counted from c.
    static Enemy* makeCrosser(int32_t i, int32_t j, int32_t c);
};

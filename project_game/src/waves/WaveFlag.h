#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;

// A flag of 12 x 5 enemies waving above the centre: its rows fly in one after another from alternate sides,
// shelled chickens along the top and barriers between the chicks of the bottom row.
class WaveFlag : public Wave {
    VYR_CLASS(WaveFlag)
public:
    static constexpr int32_t kFlagColumns = 12;
    static constexpr int32_t kFlagRows = 5;

    WaveFlag();
    void local_createWave() override;

private:
    // The member of knot (x, row): a chick, a barrier, a chicken or a shelled chicken.
    static Enemy* makeMember(int32_t x, int32_t row);
};

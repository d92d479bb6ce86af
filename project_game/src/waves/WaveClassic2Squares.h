#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;

// Fourteen columns of up to seven enemies drop in one after another from the top centre and swing out to the
// left and the right in turn, nearer the middle with every pair; every enemy loops a small figure eight, and
// the two middle columns carry an astronaut in their gap.
class WaveClassic2Squares : public Wave {
    VYR_CLASS(WaveClassic2Squares)
public:
    static constexpr int32_t kColumns = 14;
    static constexpr int32_t kPlaces = 7;

    WaveClassic2Squares();
    void local_createWave() override;

    // The member of place m of column g: a chick, the astronaut of the middle columns, or none in the gap.
    static Enemy* makeMember(int32_t g, int32_t m);
};

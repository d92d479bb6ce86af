#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;

// Four chains of 12, 24, 36 and 48 enemies, one after another, snake up the screen along one zigzag path,
// with the starfield flowing the other way.
class WaveCentipede : public Wave {
    VYR_CLASS(WaveCentipede)
public:
    static constexpr int32_t kChains = 4;

    WaveCentipede();
    void local_showIntro() override;
    void local_createWave() override;

private:
    static Enemy* makeSegment(int32_t chain, int32_t e);
};

#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Formation;
class GroupFirstN;

// Three pairs of long two-row bands that rise from below the screen, arch over the play area and dive out
// again, the two bands of a pair mirrored; each pair has more chickens among its chicks than the one before.
class WaveUShape : public Wave {
    VYR_CLASS(WaveUShape)
public:
    static constexpr int32_t kBandColumns = 12;
    static constexpr int32_t kBandRows = 2;

    WaveUShape();
    void local_showIntro() override;
    void local_createWave() override;

private:
    // A pair whose chickens stand on every k-th knot.
    static void buildPair(Formation& formation, GroupFirstN& root, int32_t k);
};

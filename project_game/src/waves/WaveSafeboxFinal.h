#pragma once
#include <cstdint>

#include "waves/Wave.h"

// A spinning ring of chicks holding four safes wanders about the centre of the view; the chicks of its outer
// circle are joined by a closed chain of electric fences, and the intro announces a safe zone.
class WaveSafeboxFinal : public Wave {
    VYR_CLASS(WaveSafeboxFinal)
public:
    static constexpr int32_t kRingColumns = 12;
    static constexpr int32_t kRingRows = 3;

    WaveSafeboxFinal();
    void local_showIntro() override;
    void local_createWave() override;
};

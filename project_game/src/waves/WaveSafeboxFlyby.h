#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;

// A swaying grid of 13 x 3 places in the middle of the view: columns of barriers, and from the second planet
// on chickens whose kinds grow tougher with the variant, while one safe crosses the top of the view in 20
// seconds and leaves.
class WaveSafeboxFlyby : public Wave {
    VYR_CLASS(WaveSafeboxFlyby)
public:
    static constexpr int32_t kColumns = 13;
    static constexpr int32_t kRows = 3;

    WaveSafeboxFlyby();
    void local_createWave() override;
    void clearWaveObjects() override;

    // The occupant of place (column, row) for the variant, made and constructed; null for an empty place.
    static Enemy* makeOccupant(int32_t variant, int32_t column, int32_t row);
};

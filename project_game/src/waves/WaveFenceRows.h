#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Formation;
class GroupDelay;
class HelperGrid;

// A tall grid slides down the view at a constant speed; seven rows of four chickens, each with a barrier at its
// side, take their places on its rows as each comes in above the top edge, joined by electric fences that
// switch on and off, and leave again below the bottom edge.
class WaveFenceRows : public Wave {
    VYR_CLASS(WaveFenceRows)
public:
    static constexpr int32_t kRows = 7;
    static constexpr int32_t kCells = 6;

    WaveFenceRows();
    void local_createWave() override;

private:
    // Row r on knot row 6 - r: end posts, four chicken cells and the five fences between them; `glueSeconds` is
    // how long each cell rides its knot.
    static void buildRow(GroupDelay& rows, HelperGrid& grid, int32_t r, double glueSeconds);
};

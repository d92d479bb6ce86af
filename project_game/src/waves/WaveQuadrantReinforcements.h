#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;
class Formation;
class HelperGrid;

// A large rippling grid in four quadrants, each filled again and again with growing blocks of weaker enemies:
// a barrier sphere, two metal chickens, four pilots, eight chickens, twelve and then eighteen chicks, each block
// coming once the one before it in its quadrant is gone.
class WaveQuadrantReinforcements : public Wave {
    VYR_CLASS(WaveQuadrantReinforcements)
public:
    static constexpr int32_t kQuadrants = 4;
    static constexpr int32_t kBlocks = 6;

    WaveQuadrantReinforcements();
    void local_createWave() override;

private:
    static void buildQuadrant(Formation& formation, HelperGrid& grid, int32_t quadrant);
    // The occupant of a knot of block b.
    static Enemy* makeOccupant(int32_t block);
};

#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;

// Two square formation grids turn a quarter every four seconds, each round a saucer in its centre, while the
// enemies of their outer rings keep changing places: across to the other grid, or mirrored over their own.
class Wave2SquareSwap : public Wave {
    VYR_CLASS(Wave2SquareSwap)
public:
    static constexpr int32_t kSide = 7;

    Wave2SquareSwap();
    void local_createWave() override;

    // The enemy of cell (i, j), made and set up but not attached.
    static Enemy* createEnemy(int32_t i, int32_t j);
};

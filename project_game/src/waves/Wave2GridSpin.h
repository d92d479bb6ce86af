#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;

// Two rippling formation grids fill from the side edges and then trade places around an oval about a safe zone,
// again and again. The later variant is larger, seen from further away, with saucers on the top rows.
class Wave2GridSpin : public Wave {
    VYR_CLASS(Wave2GridSpin)
public:
    Wave2GridSpin();
    void local_showIntro() override;
    void local_createWave() override;

    // The enemy of knot (i, j) of a grid of `knotsY` rows, made and set up but not attached. The first and
    // fourth arguments are unused.
    Enemy* createEnemy(int32_t pass, int32_t i, int32_t j, int32_t i2, int32_t knotsY) const;
};

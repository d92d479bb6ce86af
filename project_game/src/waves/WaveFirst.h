#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Formation;
class GroupFirstN;

// The first wave of the campaign: three square formations of 2 x 2, 3 x 3 and 4 x 4 enemies, one after another,
// each dropping in row by row from alternate sides onto a gently waving grid; chicks on the edges, chickens
// inside.
class WaveFirst : public Wave {
    VYR_CLASS(WaveFirst)
public:
    WaveFirst();
    void local_createWave() override;

private:
    // One square formation of `size` x `size` enemies, held by the root until the one before it is gone.
    static void buildSquare(Formation& formation, GroupFirstN& root, int32_t size);
};

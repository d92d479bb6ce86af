#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;
class Formation;

// Two columns of rows march along a U-shaped pair of paths, out of the middle of the view and up past the top,
// six rows of a side at a time, while a bomb drops in from above after ten seconds.
class WaveMarchingU : public Wave {
    VYR_CLASS(WaveMarchingU)
public:
    static constexpr int32_t kRows = 8;

    WaveMarchingU();
    void local_createWave() override;

private:
    static void buildSide(Formation& formation, int32_t side);
    // The member at key c of row i (j its place in the row): the barrier at key 0, else chicks, chickens or
    // shelled pilots by the row's band.
    static Enemy* makeMember(int32_t i, int32_t j, int32_t c);
};

#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;

// Thirteen columns march in from the left along the horizontal axis, at most five at a time, each moving up as
// the one ahead is destroyed: chickens, then chicks between barriers, the last one of saucers.
class WaveMarchingColumns : public Wave {
    VYR_CLASS(WaveMarchingColumns)
public:
    static constexpr int32_t kColumns = 13;

    WaveMarchingColumns();
    void local_showIntro() override;
    void local_createWave() override;

private:
    // The enemy at place r of column c.
    static Enemy* makeMarcher(int32_t c, int32_t r);
};

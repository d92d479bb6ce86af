#pragma once
#include <cstdint>

#include "waves/Wave.h"

// The classic marching block: eighteen metal chickens on a grid marching a small zigzag in the upper half,
// four barriers as shelters below it, and an alien saucer crossing the top again and again.
class WaveSpaceInvaders : public Wave {
    VYR_CLASS(WaveSpaceInvaders)
public:
    static constexpr int32_t kShelters = 4;
    static constexpr int32_t kBlockColumns = 6;
    static constexpr int32_t kBlockRows = 3;

    WaveSpaceInvaders();
    void local_createWave() override;
};

#pragma once
#include <cstdint>

#include "waves/Wave.h"

// One portal wanders about the view and scatters its 32 enemies, three at a time, each to a random place;
// every eighth is a chick saucer that keeps flying about.
class WaveSpawnerRandom : public Wave {
    VYR_CLASS(WaveSpawnerRandom)
public:
    static constexpr int32_t kMembers = 32;

    WaveSpawnerRandom();
    void local_createWave() override;
};

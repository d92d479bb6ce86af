#pragma once
#include "waves/Wave.h"

// The first portal: it comes down to the centre of the view, spins there and fills two swaying grids beside it
// with chickens and chicks, forty at a time, a new batch once the last is gone.
class WaveSpawnerIntroduction : public Wave {
    VYR_CLASS(WaveSpawnerIntroduction)
public:
    static constexpr int32_t kBatches = 3;
    static constexpr int32_t kBatchSize = 40;

    WaveSpawnerIntroduction();
    void local_createWave() override;
};

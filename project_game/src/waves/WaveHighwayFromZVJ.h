#pragma once
#include <cstdint>

#include "waves/Wave.h"

class EnemyDummy;
class Formation;

// Four lanes, alternately running right and left, carry eight egg shells each across the screen while the
// whole highway circles slowly; every third shell hides an alien saucer that breaks out when it is shot open.
class WaveHighwayFromZVJ : public Wave {
    VYR_CLASS(WaveHighwayFromZVJ)
public:
    static constexpr int32_t kLanes = 4;
    static constexpr int32_t kSlots = 8;

    WaveHighwayFromZVJ();
    void local_createWave() override;

private:
    static void buildLane(Formation& formation, EnemyDummy& anchor, int32_t i);
};

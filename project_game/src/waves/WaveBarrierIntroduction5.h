#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Formation;

// The first barriers: two lanes of eight that drop in and then ride slow loops across the whole screen, in
// opposite directions, for as long as the wave lasts; below them, from the third second on, a 4 x 4 formation
// of chickens settles row by row onto a swaying grid. Only the chickens hold the wave open.
class WaveBarrierIntroduction5 : public Wave {
    VYR_CLASS(WaveBarrierIntroduction5)
public:
    WaveBarrierIntroduction5();
    void local_createWave() override;

private:
    static void buildLane(Formation& formation, int32_t lane);
    static void buildChickens(Formation& formation);
};

#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Formation;

// Four astronauts circle a closed path in the upper half of the view while two rows of eight chicks glide
// across the lower half in opposite directions.
class Wave4Astronauts : public Wave {
    VYR_CLASS(Wave4Astronauts)
public:
    static constexpr int32_t kAstronauts = 4;
    static constexpr int32_t kChicksPerRow = 8;

    Wave4Astronauts();
    void local_createWave() override;

private:
    // Row j (0 right to left, 1 left to right) of chicks swooping onto a looping arch.
    static void buildRow(Formation& formation, int32_t j);
};

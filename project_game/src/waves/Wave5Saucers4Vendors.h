#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;
class Formation;

// Five alien saucers hover in a line across the upper half and fire beams down the screen, while between them
// four lanes of three-place rows come down from above to the middle, three rows of a lane at a time.
class Wave5Saucers4Vendors : public Wave {
    VYR_CLASS(Wave5Saucers4Vendors)
public:
    static constexpr int32_t kColumns = 9;
    static constexpr int32_t kRows = 12;
    static constexpr int32_t kPlaces = 3;

    Wave5Saucers4Vendors();
    void local_createWave() override;

private:
    static void buildSaucer(Formation& formation, int32_t i, float x);
    static void buildLane(Formation& formation, float x);
    // The object at place m of row v of a lane, or null for an empty place.
    static Enemy* makeVendor(int32_t v, int32_t m);
};

#pragma once
#include <cstdint>

#include "waves/WaveVariantZoom.h"

class Formation;
class GroupFirstN;

// Cages of barriers with chicks and a chicken inside that wander about the upper screen, two at a time (three
// and larger on the second use). A cage's barriers go with its last caged enemy, and the next cage comes in.
class WaveEnemyCages : public WaveVariantZoom {
    VYR_CLASS(WaveEnemyCages)
public:
    static constexpr int32_t kCageColumns = 7;

    WaveEnemyCages();
    void local_createWave() override;

private:
    void buildCage(Formation& formation, GroupFirstN& root, int32_t cage) const;
};

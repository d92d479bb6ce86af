#pragma once
#include <cstdint>

#include "waves/Wave.h"

class EnemyDummy;
class Formation;
class HelperPath;

// Three wandering flowers: around each drifting centre, rings of sixteen chicks orbit one turning six-petal
// path, four rings one after another, while one chicken after another rests in the centre.
class WaveFlowers : public Wave {
    VYR_CLASS(WaveFlowers)
public:
    static constexpr int32_t kFlowers = 3;
    static constexpr int32_t kRings = 4;
    static constexpr int32_t kChicksPerRing = 16;

    WaveFlowers();
    void local_createWave() override;

private:
    static void buildFlower(Formation& formation, HelperPath& petals, EnemyDummy& centre, EnemyDummy& petalAnchor,
                            int32_t flower);
};

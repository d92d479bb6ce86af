#pragma once
#include <cstdint>

#include "waves/Wave.h"

class EnemyDummy;
class Formation;

// Two chaingun turrets a quarter of the width either side of an anchor above the centre, each inside three
// turning rings of barriers that fly in from the side edges. Only the turrets hold the wave open.
class Wave2Chainguns : public Wave {
    VYR_CLASS(Wave2Chainguns)
public:
    static constexpr int32_t kTurrets = 2;
    static constexpr int32_t kRings = 3;

    Wave2Chainguns();
    void local_createWave() override;

private:
    static void buildRing(Formation& formation, EnemyDummy& anchor, float x, int32_t j);
};

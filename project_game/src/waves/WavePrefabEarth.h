#pragma once
#include <cstdint>

#include "waves/WavePrefab.h"

class Enemy;

// The earth's level-file waves: the level's triggers and collision circles as on every level planet, and on
// the first nine waves a formation of 44 places on a swaying grid of 11 columns and 4 rows, whose occupants
// change from wave to wave. Row by row, bottom row first, they rise from below the view and settle on their
// knots as the ship descends towards the surface, the pilot remarking on the descent. The first wave marks the
// danger zone below. The tenth wave is the boss's, which comes from the level.
class WavePrefabEarth : public WavePrefab {
    VYR_CLASS(WavePrefabEarth)
public:
    static constexpr int32_t kColumns = 11;
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kFormationVariants = 9;

    void local_showIntro() override;
    void local_createWave() override;

    // The object that takes grid place (column, row) in this variant: an enemy, a shell holding one, or a
    // dummy that keeps the place empty (it flies along but does not count).
    Enemy* createEnemy(int32_t column, int32_t row) const;

private:
    static Enemy* createShell(int32_t column, int32_t row);
};

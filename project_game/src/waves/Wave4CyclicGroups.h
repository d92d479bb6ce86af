#pragma once
#include <cstdint>

#include "waves/WaveVariantZoom.h"

class Enemy;
class Formation;
class HelperGrid;
class HelperPath;

// Four small swaying grids of enemies that take turns around one closed path, moving together from station to
// station. The first use brings chickens, two of each grid's in shells; the second pilots with two barrier
// spheres per grid, seen from further out.
class Wave4CyclicGroups : public WaveVariantZoom {
    VYR_CLASS(Wave4CyclicGroups)
public:
    static constexpr int32_t kGroups = 4;
    static constexpr int32_t kColumns = 3;
    static constexpr int32_t kRows = 4;

    Wave4CyclicGroups();
    void local_createWave() override;

private:
    void buildGroup(Formation& formation, HelperPath& path, int32_t group) const;
    // The member for knot (i, j) of group g's grid, in the object layer.
    Enemy* makeMember(Formation& formation, int32_t g, int32_t i, int32_t j) const;
};

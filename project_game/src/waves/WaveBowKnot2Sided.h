#pragma once
#include <array>
#include <cstdint>

#include "waves/Wave.h"

class GroupFirstN;
class HelperPath;

// Squads of chicks and pilots fly twelve paths that loop twice through the middle of the screen, six from each
// side, and leave at the far side.
class WaveBowKnot2Sided : public Wave {
    VYR_CLASS(WaveBowKnot2Sided)
public:
    static constexpr int32_t kPathsPerSide = 6;
    static constexpr int32_t kSquads = 3;
    static constexpr int32_t kGroupsPerSquad = 8;

    WaveBowKnot2Sided();
    void local_createWave() override;

private:
    using Paths = std::array<HelperPath*, 2 * kPathsPerSide>;
    static void buildSquad(GroupFirstN& root, const Paths& paths, int32_t squad);
};

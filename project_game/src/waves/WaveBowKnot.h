#pragma once
#include <array>
#include <cstdint>

#include "waves/WaveVariantZoom.h"

class GroupFirstN;
class HelperPath;

// Three waves of small groups that fly six looping paths across the screen, each turning back on itself in the
// middle like a bow, and leave at the far side. On the first use the members on alternate paths fly opposite
// ways; on the second, metal chickens take the chicks' places and the middle wave flies backwards.
class WaveBowKnot : public WaveVariantZoom {
    VYR_CLASS(WaveBowKnot)
public:
    static constexpr int32_t kPaths = 6;
    static constexpr int32_t kWaves = 3;
    static constexpr int32_t kGroupsPerWave = 12;

    WaveBowKnot();
    void local_createWave() override;

private:
    using Paths = std::array<HelperPath*, kPaths>;
    void buildWave(GroupFirstN& root, const Paths& paths, int32_t k) const;
};

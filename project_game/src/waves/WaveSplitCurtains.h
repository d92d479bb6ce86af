#pragma once
#include <array>
#include <cstdint>

#include "waves/WaveVariantZoom.h"

class Enemy;
class GroupFirstN;
class HelperPath;

// A curtain of enemies opening from the top centre: twelve paths come down and split to the left and right,
// fanning out towards the sides and the lower corners, and three phases of groups run down them. The second use
// sends pilots and metal chickens and is seen from further out.
class WaveSplitCurtains : public WaveVariantZoom {
    VYR_CLASS(WaveSplitCurtains)
public:
    static constexpr int32_t kPathsPerSide = 6;
    static constexpr int32_t kPhases = 3;
    static constexpr int32_t kGroupsPerPhase = 8;

    WaveSplitCurtains();
    void local_createWave() override;

private:
    using Paths = std::array<HelperPath*, 2 * kPathsPerSide>;
    void buildPhase(GroupFirstN& root, const Paths& paths, int32_t phase) const;
    Enemy* makeMember(int32_t phase, int32_t group, int32_t m) const;
};

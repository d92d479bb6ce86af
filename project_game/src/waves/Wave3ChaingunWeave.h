#pragma once
#include <array>
#include <cstdint>

#include "waves/Wave.h"

class GroupFirstN;
class HelperPath;

// Three chaingun turrets descend into a row above the centre while five waves of chicks weave between them
// along four paths, every other wave from right to left.
class Wave3ChaingunWeave : public Wave {
    VYR_CLASS(Wave3ChaingunWeave)
public:
    static constexpr int32_t kTurrets = 3;
    static constexpr int32_t kGroups = 5;
    static constexpr int32_t kChicksPerStream = 4;

    Wave3ChaingunWeave();
    void local_createWave() override;

private:
    // The paths by side (below the first turret, above it) and gap (h / 8, h / 8 + 50).
    using Paths = std::array<std::array<HelperPath*, 2>, 2>;
    static void buildGroup(GroupFirstN& root, const Paths& paths, int32_t a);
};

#pragma once
#include <array>
#include <cstdint>

#include "waves/Wave.h"

class Formation;
class GroupFirstN;
class HelperPath;

// Riders on a swell: rows of chickens and chicks sweep across the screen along five arched paths, surging at
// the ends and slowing at the crest, in four phases that alternate their direction. Riders that reach the far
// end leave without dying.
class WaveSurfing : public Wave {
    VYR_CLASS(WaveSurfing)
public:
    static constexpr int32_t kPaths = 5;
    static constexpr int32_t kPhases = 4;
    static constexpr int32_t kGroupsPerPhase = 16;

    WaveSurfing();
    void local_showIntro() override;
    void local_createWave() override;

private:
    using Paths = std::array<HelperPath*, kPaths>;
    static void buildPhase(GroupFirstN& root, const Paths& paths, int32_t phase);
};

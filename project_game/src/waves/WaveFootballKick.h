#pragma once
#include <cstdint>

#include "waves/Wave.h"

class GroupFirstN;

// Rows of chickens drop in from above, each with a football hanging below it that it kicks at the players
// after a few seconds; then they fly back up and off. The second use has three longer rows on staggered
// heights.
class WaveFootballKick : public Wave {
    VYR_CLASS(WaveFootballKick)
public:
    WaveFootballKick();
    void local_createWave() override;

private:
    void buildRow(GroupFirstN& root, float w, float h, int32_t row) const;
};

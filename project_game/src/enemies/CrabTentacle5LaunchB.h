#pragma once
#include "enemies/CrabTentacle5Launch.h"

// The launching tentacle of the crab boss's the upper pair: its own rest, thrown and aiming poses.
class CrabTentacle5LaunchB : public CrabTentacle5Launch {
    VYR_CLASS(CrabTentacle5LaunchB)
public:
    const Poses* posePresets() const override;
};

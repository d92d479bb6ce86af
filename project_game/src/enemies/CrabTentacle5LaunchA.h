#pragma once
#include "enemies/CrabTentacle5Launch.h"

// The launching tentacle of the crab boss's the lower pair: its own rest, thrown and aiming poses.
class CrabTentacle5LaunchA : public CrabTentacle5Launch {
    VYR_CLASS(CrabTentacle5LaunchA)
public:
    const Poses* posePresets() const override;
};

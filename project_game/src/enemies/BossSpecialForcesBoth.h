#pragma once
#include "enemies/BossSpecialForcesA.h"

// The special-forces boss of the wave where both special bosses fight together: tougher, worth more and
// throwing its knives twice as fast.
class BossSpecialForcesBoth : public BossSpecialForcesA {
    VYR_CLASS(BossSpecialForcesBoth)
public:
    BossSpecialForcesBoth();
};

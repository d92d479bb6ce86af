#pragma once
#include "enemies/BossSpecialNeedsA.h"

// The special-needs boss of the wave where both special bosses fight together: tougher and worth more.
class BossSpecialNeedsBoth : public BossSpecialNeedsA {
    VYR_CLASS(BossSpecialNeedsBoth)
public:
    BossSpecialNeedsBoth();
};

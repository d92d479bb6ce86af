#pragma once
#include "enemies/Chicken.h"

// A chicken in a pilot's outfit: tougher, worth more, and lays two eggs side by side.
class ChickenPilot : public Chicken {
    VYR_CLASS(ChickenPilot)
public:
    ChickenPilot();

    void local_attack(const V3& from, int32_t parameter) override;
};

#pragma once
#include "player/WeaponContinuousBase.h"

// The crazy gun: one wandering beam whose damage and intensity grow with the level.
class WeaponCrazy : public WeaponContinuousBase {
    VYR_CLASS(WeaponCrazy)
public:
    WeaponCrazy();

    void local_setPowerLevel(int32_t level) override;
};

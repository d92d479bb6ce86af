#pragma once
#include "player/WeaponContinuousBase.h"

// The lightning gun: one beam up to level 5, then two angled beams of less damage each, three from level 20;
// every beam of a level deals its damage and shows its intensity.
class WeaponLightning : public WeaponContinuousBase {
    VYR_CLASS(WeaponLightning)
public:
    WeaponLightning();

    void local_setPowerLevel(int32_t level) override;
};

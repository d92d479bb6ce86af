#pragma once
#include "player/WeaponContinuousBase.h"

// The plasma gun: one swaying beam, slower and stronger than the crazy gun's, growing with the level.
class WeaponPlasma : public WeaponContinuousBase {
    VYR_CLASS(WeaponPlasma)
public:
    WeaponPlasma();

    void local_setPowerLevel(int32_t level) override;
};

/*
 * Sets the plasma gun's fire interval and heat cost, and rebuilds its single beam from a damage
 * and intensity table whenever the power level is set.
 */
#include "player/WeaponPlasma.h"

#include "base/RegistrationLabel.h"
#include "base/WeaponCalls.h"
#include "player/OutletPlasma.h"

VYR_REGISTER(WeaponPlasma, WeaponContinuousBase);
GAME_REGISTER_OWN_CALL(RPCWeaponPlasmaSetPowerLevel, WeaponPlasma, RPCWeaponSetPowerLevel);

namespace {

// Damage and intensity per level row (0 to 9, 10 to 19, from 20).
constexpr WeaponContinuousBase::Row kPlasmaRows[12] = {{200, 0.3f},  {400, 0.4f},   {550, 0.5f},  {700, 0.6f},
                                                       {800, 0.7f},  {900, 0.75f},  {1000, 0.8f}, {1100, 0.85f},
                                                       {1200, 0.9f}, {1300, 0.95f}, {1400, 1.0f}, {1600, 1.25f}};

}  // namespace

WeaponPlasma::WeaponPlasma()
{
    type = PLASMA;
    shotInterval = 0.2;
    heatCost = 0.13f;
}

void WeaponPlasma::local_setPowerLevel(int32_t level)
{
    // The new level has to be in place before the beam is rebuilt from it.
    Weapon::local_setPowerLevel(level);
    const RegistrationLabel label(VYR_SITE);
    // The last row, from level 20, is the only one with an intensity above 1.
    rebuildSingleBeam<OutletPlasma>(kPlasmaRows);
}

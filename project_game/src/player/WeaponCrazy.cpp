/*
 * Sets up a beam weapon with a fixed firing rate, whose level changes only the damage and
 * intensity of its single beam.
 */
#include "player/WeaponCrazy.h"

#include "base/RegistrationLabel.h"
#include "base/WeaponCalls.h"
#include "player/OutletCrazyBeam.h"

VYR_REGISTER(WeaponCrazy, WeaponContinuousBase);
GAME_REGISTER_OWN_CALL(RPCWeaponCrazySetPowerLevel, WeaponCrazy, RPCWeaponSetPowerLevel);

namespace {

// Damage and intensity per level row (0 to 9, 10 to 19, from 20).
constexpr WeaponContinuousBase::Row kCrazyRows[12] = {{200, 0.3f}, {240, 0.4f},  {280, 0.5f}, {320, 0.6f},
                                                      {360, 0.7f}, {400, 0.75f}, {440, 0.8f}, {480, 0.85f},
                                                      {520, 0.9f}, {560, 0.95f}, {600, 1.0f}, {650, 1.1f}};

}  // namespace

WeaponCrazy::WeaponCrazy()
{
    type = CRAZY;
    // Ten shots a second, so the first row's 200 damage a shot comes to 2000 a second.
    shotInterval = 0.1;
    heatCost = 0.055f;
}

void WeaponCrazy::local_setPowerLevel(int32_t level)
{
    // The level must be stored before the rebuild, which picks its row by powerLevel. Level 12,
    // for example, gets a beam of 600 damage and intensity 1.0.
    Weapon::local_setPowerLevel(level);
    const RegistrationLabel label(VYR_SITE);
    rebuildSingleBeam<OutletCrazyBeam>(kCrazyRows);
}

/*
 * Rebuilds the lightning gun's beams whenever the power level is set. The level becomes a table
 * row, which selects both the beam layout and the damage and intensity given to the beams. Firing
 * is left to the continuous base class.
 */
#include "player/WeaponLightning.h"

#include "base/RegistrationLabel.h"
#include "base/WeaponCalls.h"
#include "player/OutletLightning.h"
#include "player/WeaponAngles.h"

VYR_REGISTER(WeaponLightning, WeaponContinuousBase);
GAME_REGISTER_OWN_CALL(RPCWeaponLightningSetPowerLevel, WeaponLightning, RPCWeaponSetPowerLevel);

namespace {

using WeaponAngles::kPiBy32;
using Beam = WeaponContinuousBase::Beam;

// Damage and intensity per level row (0 to 9, 10 to 19, from 20).
constexpr WeaponContinuousBase::Row kLightningRows[12] = {{40, 0.5f},  {90, 0.6f},  {150, 0.7f}, {220, 0.8f},
                                                          {300, 0.9f}, {390, 1.0f}, {245, 0.6f}, {300, 0.7f},
                                                          {360, 0.8f}, {425, 0.9f}, {495, 1.0f}, {500, 1.0f}};
constexpr Beam kOneBeam[1] = {{20, 0, 0}};
constexpr Beam kTwoBeams[2] = {{10, -10, -kPiBy32}, {10, 10, kPiBy32}};
constexpr Beam kThreeBeams[3] = {{20, 0, 0}, {-15, -18, -kPiBy32}, {-15, 18, kPiBy32}};

// Rows 0 to 5 give one beam, 6 to 10 two and row 11 three. Damage is per beam, so the drop from
// 390 in row 5 to 245 in row 6 is still a rise in total, to 490. The spans stay valid because the
// arrays have static storage.
std::span<const Beam> beamsOfRow(int32_t row)
{
    if (row < 0) {
        return {};
    }
    if (row < 6) {
        return kOneBeam;
    }
    // The explicit spans are needed because arrays of two and three beams have no common type for
    // the conditional.
    return row < 11 ? std::span<const Beam>(kTwoBeams) : std::span<const Beam>(kThreeBeams);
}

}  // namespace

WeaponLightning::WeaponLightning()
{
    type = LIGHTNING;
    shotInterval = 0.17;
    heatCost = 0.085f;
}

void WeaponLightning::local_setPowerLevel(int32_t level)
{
    Weapon::local_setPowerLevel(level);
    const RegistrationLabel label(VYR_SITE);
    const int32_t row = WeaponFan::levelRow(powerLevel);
    // A negative row has no beams; it borrows row 0 just to keep the index in range.
    const WeaponContinuousBase::Row& values = kLightningRows[row < 0 ? 0 : row];
    rebuildBeams<OutletLightning>(beamsOfRow(row), WeaponAngles::kPiBy16, values.damage, values.intensity);
}

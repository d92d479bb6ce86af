#include "player/WeaponLaser.h"

#include "base/GameSounds.h"
#include "base/ObjectRegistration.h"
#include "base/RegistrationLabel.h"
#include "base/WeaponCalls.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "player/OutletLaserVariantA.h"
#include "player/OutletLaserVariantB.h"
#include "player/OutletLaserVariantC.h"
#include "player/WeaponAngles.h"
#include "player/WeaponFan.h"

VYR_REGISTER(WeaponLaser, Weapon);
GAME_REGISTER_OWN_CALL(RPCWeaponLaserFire, WeaponLaser, RPCWeaponFire);
GAME_REGISTER_OWN_CALL(RPCWeaponLaserSetPowerLevel, WeaponLaser, RPCWeaponSetPowerLevel);

namespace {

using WeaponAngles::kPiBy128;
using WeaponAngles::kPiBy64;
using Make = OutletLaser* (*)();

template <class T>
OutletLaser* makeLaser()
{
    return new T;
}

// The emitter classes by grade: plain, A, B, C.
constexpr Make kLaserGrades[4] = {&makeLaser<OutletLaser>, &makeLaser<OutletLaserVariantA>,
                                  &makeLaser<OutletLaserVariantB>, &makeLaser<OutletLaserVariantC>};

// The places in creation order: the outer pair, the inner pair (each the negative side first), the centre;
// as (forward, side, angle offset).
constexpr float kLaserPlaces[5][3] = {
    {-10, -20, -kPiBy64}, {-10, 20, kPiBy64}, {5, -10, -kPiBy128}, {5, 10, kPiBy128}, {12, 0, 0},
};

// The grade of the outer pair, the inner pair and the centre per level row (-1: none).
constexpr int8_t kLaserRows[12][3] = {
    {-1, -1, 0}, {-1, -1, 1}, {-1, -1, 2}, {-1, -1, 3}, {-1, 0, 3}, {-1, 1, 3},
    {-1, 2, 3},  {-1, 3, 3},  {0, 3, 3},   {1, 3, 3},   {2, 3, 3},  {3, 3, 3},
};

}  // namespace

WeaponLaser::WeaponLaser()
{
    type = LASER;
    shotInterval = 0.35;
    heatCost = 0.175f;
}

void WeaponLaser::local_setPowerLevel(int32_t level)
{
    Weapon::local_setPowerLevel(level);
    const RegistrationLabel label(VYR_SITE);
    local_deleteChildren();
    const int32_t row = WeaponFan::levelRow(powerLevel);
    if (row < 0) {
        return;
    }
    PlayerInfo* owner = WeaponFan::ownerOf(*this);
    for (size_t place = 0; place < 5; ++place) {
        // Places 0 and 1 are the outer pair, 2 and 3 the inner pair, 4 the centre.
        const int8_t grade = kLaserRows[row][place < 2 ? 0 : (place < 4 ? 1 : 2)];
        if (grade < 0) {
            continue;
        }
        const float* at = kLaserPlaces[place];
        addRegistered(this, kLaserGrades[grade](),
                      [&](OutletLaser& outlet) { outlet.setup(owner, V3(at[0], at[1], 0), at[2]); });
    }
}

void WeaponLaser::fireFromOwner()
{
    Weapon::fireFromOwner();
    for (BasicLink* child = firstChild; child; child = child->next) {
        if (auto* outlet = dynamic_cast<OutletLaser*>(child)) {
            outlet->server_onFire();
        }
    }
    WeaponFan::kickShip(*this, -8.0f);
}

void WeaponLaser::local_fire(const V3& at, float)
{
    const float pitch = WeaponFan::levelPitch(powerLevel);
    whereShown([&] { playSoundAt(FIND_RESOURCE(Sound, u"laserWeaponSound"), at, pitch, pitch); });
}

/*
 * Fires machine gun slugs in a fan chosen by power level and shot count, then shows the muzzle
 * sound and a flare ahead of the gun. Setting the level also retunes the fire interval and heat
 * cost. The shot count decides between near and far muzzle points, so it is advanced once per shot
 * and replicated with the weapon.
 */
#include "player/WeaponMachineGun.h"

#include "base/RegistrationLabel.h"
#include "base/WeaponCalls.h"
#include "core/Packet.h"
#include "player/BulletMachineGun0.h"
#include "player/BulletMachineGun1.h"
#include "player/BulletMachineGun2.h"

VYR_REGISTER(WeaponMachineGun, Weapon);
GAME_REGISTER_OWN_CALL(RPCWeaponMachineGunFire, WeaponMachineGun, RPCWeaponFire);
GAME_REGISTER_OWN_CALL(RPCWeaponMachineGunSetPowerLevel, WeaponMachineGun, RPCWeaponSetPowerLevel);

WeaponMachineGun::WeaponMachineGun() { type = MACHINEGUN; }

WeaponFan WeaponMachineGun::fanAt(int32_t level, int32_t shot)
{
    constexpr WeaponFan::Make kGrades[3] = {&WeaponFan::make<BulletMachineGun0>, &WeaponFan::make<BulletMachineGun1>,
                                            &WeaponFan::make<BulletMachineGun2>};
    WeaponFan fan;
    const bool even = shot % 2 == 0;
    if (level == 0) {
        fan.add(kGrades[0], 15, 0);
    } else if (level == 1) {
        fan.addPair(kGrades[0], 10, even ? 8.0f : 12.0f);
    } else if (level == 2) {
        fan.add(kGrades[0], 15, 0);
        // The pair sits behind the centre slug and steps between sides 16 and 20, while the centre
        // slug stays put.
        fan.addPair(kGrades[0], -15, even ? 16.0f : 20.0f);
    } else if (level >= 3) {
        if (level >= 20) {
            fan.add(kGrades[2], 15, 0);
        }
        fan.addFourPoints(kGrades, level, 11, shot);
    }
    return fan;
}

void WeaponMachineGun::local_setPowerLevel(int32_t level)
{
    Weapon::local_setPowerLevel(level);
    const float f = WeaponFan::levelFraction(powerLevel);
    // As the fraction goes from 0 to 1 the interval falls from 0.145 to 0.095 and the heat cost
    // from 0.07 to 0.05. The fraction comes from powerLevel, so the base call must come first.
    shotInterval = 0.145f - 0.05f * f;
    heatCost = 0.07f - 0.02f * f;
}

void WeaponMachineGun::local_fire(const V3& at, float angle)
{
    const RegistrationLabel label(VYR_SITE);
    const int32_t level = powerLevel;
    fanAt(level, shotCounter).fireFast(*this, at, angle, kLaunchSpeed);
    ++shotCounter;
    WeaponFan::showMuzzle(u"machinegunSound", at, WeaponFan::levelPitch(level),
                          [&] { return WeaponFan::flareAhead(u"flareMy:0", at, angle, 0xFFFFFF80, 1.0f); });
}

void WeaponMachineGun::netReplicate(Packet& packet)
{
    Weapon::netReplicate(packet);
    // Reader and writer share this order, base fields first; changing it would make the count be
    // read from the wrong bytes.
    packet.doPackedInt(shotCounter);
}

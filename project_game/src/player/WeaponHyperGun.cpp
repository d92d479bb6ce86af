/*
 * Fires the hyper gun from two tables: one gives the bullet grade for the centre and each side
 * pair at a level, the other the pairs' muzzle points. fanAt joins them with a sway angle worked
 * out from the shot count, and local_fire launches the result and then advances the count. A
 * change of level also resets the fire interval and heat cost. The count is replicated, since
 * peers with different counts would fire at different angles.
 */
#include "player/WeaponHyperGun.h"

#include <cmath>

#include "base/RegistrationLabel.h"
#include "base/WeaponCalls.h"
#include "core/Packet.h"
#include "player/BulletHyperGun0.h"
#include "player/BulletHyperGun1.h"
#include "player/WeaponAngles.h"

VYR_REGISTER(WeaponHyperGun, Weapon);
GAME_REGISTER_OWN_CALL(RPCWeaponHyperGunFire, WeaponHyperGun, RPCWeaponFire);
GAME_REGISTER_OWN_CALL(RPCWeaponHyperGunSetPowerLevel, WeaponHyperGun, RPCWeaponSetPowerLevel);

namespace {

// The grade on the centre, the front, middle and rear pairs: -1 none, 0 BulletHyperGun0, 1 BulletHyperGun1;
// levels 0 to 9, then every level from 10.
constexpr int8_t kHyperGunRows[11][4] = {
    {1, -1, -1, -1}, {-1, 0, -1, -1}, {1, 0, -1, -1}, {1, 1, -1, -1}, {-1, 1, 0, -1}, {-1, 1, 1, -1},
    {1, 1, 1, -1},   {-1, 1, 1, 0},   {-1, 1, 1, 1},  {1, 1, 1, 0},   {1, 1, 1, 1},
};

// The pairs' muzzle points (forward, side).
constexpr float kHyperGunPairs[3][2] = {{10, 10}, {-15, 18}, {-21, 26}};

}  // namespace

WeaponHyperGun::WeaponHyperGun() { type = HYPERGUN; }

WeaponFan WeaponHyperGun::fanAt(int32_t level, int32_t shot)
{
    constexpr WeaponFan::Make kGrades[2] = {&WeaponFan::make<BulletHyperGun0>, &WeaponFan::make<BulletHyperGun1>};
    WeaponFan fan;
    if (level < 0) {
        return fan;
    }
    // The pairs sway with periods of 8, 16 and 32 shots, all straight every 32nd shot.
    const float t = static_cast<float>(static_cast<uint32_t>(shot) % 32) / 32.0f;
    // At shot 4, t is 0.125, so the front pair is straight (sin of pi), the middle pair is at its
    // full 0.05 and the rear pair at about 0.035.
    const float sway[3] = {0.05f * std::sin(8 * kPi * t), 0.05f * std::sin(4 * kPi * t),
                           0.05f * std::sin(2 * kPi * t)};
    // Negative levels have already returned, so the index stays within 0 to 10.
    const int8_t* row = kHyperGunRows[level < 10 ? level : 10];
    if (row[0] >= 0) {
        fan.add(kGrades[row[0]], 15, 0);
    }
    for (int pair = 0; pair < 3; ++pair) {
        if (row[pair + 1] >= 0) {
            fan.addPair(kGrades[row[pair + 1]], kHyperGunPairs[pair][0], kHyperGunPairs[pair][1], sway[pair]);
        }
    }
    return fan;
}

void WeaponHyperGun::local_setPowerLevel(int32_t level)
{
    // The formulas below read powerLevel, not the argument, so the base call has to run before
    // them.
    Weapon::local_setPowerLevel(level);
    const float f = WeaponFan::levelFraction(powerLevel);
    shotInterval = 0.195f - 0.05f * f;
    heatCost = 0.095f - 0.02f * f;
    // Fixed values replace the formula here: the interval drops from 0.145 at full fraction to
    // 0.095, the heat cost from 0.075 to 0.06.
    if (powerLevel >= 20) {
        shotInterval = 0.095;
        heatCost = 0.06f;
    }
}

void WeaponHyperGun::local_fire(const V3& at, float angle)
{
    const RegistrationLabel label(VYR_SITE);
    const int32_t level = powerLevel;
    fanAt(level, shotCounter).fireFast(*this, at, angle, kLaunchSpeed);
    ++shotCounter;
    WeaponFan::showMuzzle(u"hypergunWeaponSound", at, WeaponFan::levelPitch(level),
                          [&] { return WeaponFan::flareAhead(u"flareMy:2", at, angle, 0xFFFFFFFF, 2.0f); });
}

void WeaponHyperGun::netReplicate(Packet& packet)
{
    Weapon::netReplicate(packet);
    packet.doPackedInt(shotCounter);
}

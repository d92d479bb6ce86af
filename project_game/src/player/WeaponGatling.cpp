/*
 * Builds each gatling shot as a fan picked by power level and shot count, then fires it and shows
 * the muzzle sound and flare. Bullets leave from points that depend on whether the count is even,
 * so shotCounter is part of the weapon's state and is replicated after the base fields. Peers that
 * hold the same level and count ask fanAt for the same shot.
 */
#include "player/WeaponGatling.h"

#include <algorithm>

#include "base/RegistrationLabel.h"
#include "base/WeaponCalls.h"
#include "core/Packet.h"
#include "effects/FlareEffect.h"
#include "player/BulletGatlingB.h"
#include "player/BulletGatlingC.h"

VYR_REGISTER(WeaponGatling, Weapon);
GAME_REGISTER_OWN_CALL(RPCWeaponGatlingFire, WeaponGatling, RPCWeaponFire);

WeaponGatling::WeaponGatling()
{
    type = GATLING;
    shotInterval = 0.095;
    heatCost = 0.05f;
}

WeaponFan WeaponGatling::fanAt(int32_t level, int32_t shot)
{
    constexpr WeaponFan::Make kGrades[3] = {&WeaponFan::make<BulletGatling>, &WeaponFan::make<BulletGatlingB>,
                                            &WeaponFan::make<BulletGatlingC>};
    WeaponFan fan;
    const bool even = shot % 2 == 0;
    const float centreSide = WeaponFan::steppingCentre(shot);
    if (level == 0) {
        fan.add(kGrades[0], 10, even ? 10.0f : -10.0f);
    } else if (level == 1) {
        fan.addPair(kGrades[0], 10, even ? 8.0f : 12.0f);
    } else if (level == 2) {
        fan.add(kGrades[0], 10, centreSide);
        fan.addPair(kGrades[0], 10, even ? 8.0f : 12.0f);
    } else if (level >= 3) {
        fan.addFourPoints(kGrades, level, 10, shot);
        if (level >= 20) {
            fan.add(kGrades[2], 10, centreSide);
        }
    }
    return fan;
}

void WeaponGatling::local_fire(const V3& at, float angle)
{
    const RegistrationLabel label(VYR_SITE);
    const int32_t level = powerLevel;
    fanAt(level, shotCounter).fireFast(*this, at, angle, kLaunchSpeed);
    // Counted after the fan is built, so the first shot has count 0: at level 0 it leaves from
    // side 10, the next from -10.
    ++shotCounter;
    // The pitch climbs 0.1 a level and stops at 0.5 from level 5; level 3 gives 0.5 * 0.6 = 0.3.
    const float pitch = 0.5f * std::clamp(static_cast<float>(level) / 5.0f, 0.0f, 1.0f);
    WeaponFan::showMuzzle(u"gatlingSound", at, pitch,
                          [&] { return new FlareEffect(at.x, at.y, at.z, 0xFF0080FF, 2.0f, 12.0); });
}

void WeaponGatling::netReplicate(Packet& packet)
{
    Weapon::netReplicate(packet);
    packet.doPackedInt(shotCounter);
}

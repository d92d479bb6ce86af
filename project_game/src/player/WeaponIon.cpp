/*
 * Turns the power level alone into a fan of ion bullets, fires it and plays the shot sound at a
 * pitch taken from the level. No shot count is kept, so shots at one level share one layout.
 */
#include "player/WeaponIon.h"

#include "base/GameSounds.h"
#include "base/RegistrationLabel.h"
#include "base/WeaponCalls.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "player/BulletIon1.h"
#include "player/WeaponAngles.h"

VYR_REGISTER(WeaponIon, Weapon);
GAME_REGISTER_OWN_CALL(RPCWeaponIonFire, WeaponIon, RPCWeaponFire);

WeaponIon::WeaponIon()
{
    type = ION;
    shotInterval = 0.25;
    heatCost = 0.125f;
}

WeaponFan WeaponIon::fanAt(int32_t level)
{
    WeaponFan fan;
    auto grade = [](bool strong) { return strong ? &WeaponFan::make<BulletIon1> : &WeaponFan::make<BulletIon>; };
    if (level == 0) {
        fan.add(grade(false), 0, 0);
    } else if (level == 1) {
        fan.addPairMinusFirst(grade(false), 0, 7);
    } else if (level >= 2) {
        // From here the ladder sets the strength of the centre, inner and middle bullets
        // separately.
        const WeaponFan::Grades g = WeaponFan::ladderGrades(level);
        fan.add(grade(g.centre), 0, 0);
        // At level 2 the inner pair flies parallel; from level 3 it turns by pi/32.
        fan.addPairMinusFirst(grade(g.inner), -5, 10, level == 2 ? 0 : WeaponAngles::kPiBy32);
        if (level >= 5) {
            fan.addPairMinusFirst(grade(g.middle), -10, 20, WeaponAngles::kPiBy16);
        }
        if (level >= 20) {
            // This pair shares the middle pair's muzzle points and differs by its wider angle, 3
            // pi/32 against pi/16. It brings the fan to seven bullets.
            fan.addPairMinusFirst(grade(true), -10, 20, WeaponAngles::k3PiBy32);
        }
    }
    return fan;
}

void WeaponIon::local_fire(const V3& at, float angle)
{
    const RegistrationLabel label(VYR_SITE);
    const int32_t level = powerLevel;
    fanAt(level).fireStraight<BulletIon>(*this, at, angle);
    const float pitch = WeaponFan::levelPitch(level);
    playSoundAt(FIND_RESOURCE(Sound, u"defaultWeaponSound"), at, pitch, pitch);
}

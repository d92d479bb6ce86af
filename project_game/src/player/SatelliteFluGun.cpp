/*
 * Fires one glop per shot from a point 20 units ahead and moves the pump by picking frames of the
 * body sheet. The base times the shots and starts or stops the burst; showingFire then tells tick
 * whether the pump keeps cycling or runs out to its rest.
 */
#include "player/SatelliteFluGun.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/PlayerInfo.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "player/BulletFluGlop.h"
#include "player/SatelliteWeaponCalls.h"
#include "player/WeaponFan.h"

VYR_REGISTER(SatelliteFluGun, SatelliteWeapon);
GAME_REGISTER_OWN_CALL(RPCSatelliteFluGunFire, SatelliteFluGun, RPCSatelliteWeaponFire);
GAME_REGISTER_OWN_CALL(RPCSatelliteFluGunPressTrigger, SatelliteFluGun, RPCSatelliteWeaponPressTrigger);
GAME_REGISTER_OWN_CALL(RPCSatelliteFluGunReleaseTrigger, SatelliteFluGun, RPCSatelliteWeaponReleaseTrigger);
GAME_REGISTER_OWN_CALL(RPCSatelliteFluGunStartFiring, SatelliteFluGun, RPCSatelliteWeaponStartFiring);
GAME_REGISTER_OWN_CALL(RPCSatelliteFluGunStopFiring, SatelliteFluGun, RPCSatelliteWeaponStopFiring);

SatelliteFluGun::SatelliteFluGun()
{
    setSheets(u"satelliteFlugun", u"satelliteFlugunAmmo");
    type = FLUGUN;
    ammo = 15;
    // With no spin-up, the tick that sees the press can already fire, if 0.35 s have passed since
    // the last shot.
    spinUpTime = 0;
    fireInterval = 1.0;
    burstGap = 0.35;
}

void SatelliteFluGun::local_fire(const V3& at, float angle)
{
    SatelliteWeapon::local_fire(at, angle);
    PlayerInfo* owner = static_cast<PlayerInfo*>(playerOwner.get());
    const V3 from = WeaponFan::muzzlePoint(at, angle, 20, 0);
    shoot<BulletFluGlop>([&](BulletFluGlop& glop) { glop.launch(owner, from, angle, 256.0f); });
    kick(-8.0f, 2.0f);
    whereShown([&] { playSoundAt(FIND_RESOURCE(Sound, u"satelliteFluGunFire"), at, -0.25f, 0.25f); });
}

void SatelliteFluGun::local_startFiring() { showBurst(u"satelliteFluGunFireLoop"); }

void SatelliteFluGun::local_stopFiring() { endBurst(0.25); }

void SatelliteFluGun::tick(double time, double dt)
{
    SatelliteWeapon::tick(time, dt);
    ClientOnlyScope scope;
    if (scope.skip) {
        return;
    }
    // The pump runs round while the gun fires and comes to rest at the end of its stroke otherwise.
    const float advanced = pumpPhase + static_cast<float>(dt);
    // The phase grows by one a second, in step with the one-second fireInterval. When idle it is
    // held at 1, where the stroke is 0.
    pumpPhase = showingFire ? wrapPhase(advanced) : std::min(advanced, 1.0f);
    // Folds the phase into a stroke out and back: phases 0.25 and 0.75 both give 0.25 and so the
    // middle of the sheet, while 0.5 gives its end.
    const float stroke = pumpPhase < 0.5f ? pumpPhase : 1.0f - pumpPhase;
    setSkin(sheetFrameAt(sheet, 2 * stroke));
}

/*
 * Fires swaying flame puffs as replicated shots and, on clients, adds flame tongues and an
 * animated body between them. The base decides when to shoot and calls the local_ bodies;
 * showBurst and endBurst switch showingFire, which clientTick checks before it animates anything.
 * Puffs and tongues both take their sway from shotCount, so the count is replicated as well.
 */
#include "player/SatelliteFlamethrower.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/PlayerInfo.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "effects/FlameBurst.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "player/BulletFlamethrower.h"
#include "player/SatelliteWeaponCalls.h"
#include "player/WeaponFan.h"

VYR_REGISTER(SatelliteFlamethrower, SatelliteWeapon);
GAME_REGISTER_OWN_CALL(RPCSatelliteFlamethrowerFire, SatelliteFlamethrower, RPCSatelliteWeaponFire);
GAME_REGISTER_OWN_CALL(RPCSatelliteFlamethrowerPressTrigger, SatelliteFlamethrower, RPCSatelliteWeaponPressTrigger);
GAME_REGISTER_OWN_CALL(RPCSatelliteFlamethrowerReleaseTrigger, SatelliteFlamethrower, RPCSatelliteWeaponReleaseTrigger);
GAME_REGISTER_OWN_CALL(RPCSatelliteFlamethrowerStartFiring, SatelliteFlamethrower, RPCSatelliteWeaponStartFiring);
GAME_REGISTER_OWN_CALL(RPCSatelliteFlamethrowerStopFiring, SatelliteFlamethrower, RPCSatelliteWeaponStopFiring);

SatelliteFlamethrower::SatelliteFlamethrower()
{
    setSheets(u"satelliteFlamethrower", u"satelliteFlamethrowerAmmo");
    type = FLAMETHROWER;
    ammo = 100;
    spinUpTime = 0.25;
    fireInterval = 0.095;
    burstGap = 0.1;
    // Read once at construction, so a later change of the detail setting affects only satellites
    // made after it.
    flameInterval = graphicsDetail() >= 1 ? 0.025 : 0.05;
}

float SatelliteFlamethrower::swayOf(int32_t shot) { return 0.05f * std::cos(static_cast<float>(shot)); }

void SatelliteFlamethrower::local_fire(const V3& at, float angle)
{
    SatelliteWeapon::local_fire(at, angle);
    PlayerInfo* owner = static_cast<PlayerInfo*>(playerOwner.get());
    const float sway = swayOf(shotCount);
    shoot<BulletFlamethrower>([&](BulletFlamethrower& puff) { puff.launch(owner, at, angle + sway); });
    kick(-2.0f, 4.0f);
    ++shotCount;
}

// Sounds at the press, before the 0.25 s spin-up is over, so a short tap is heard without throwing
// a puff.
void SatelliteFlamethrower::local_pressTrigger()
{
    whereShown([&] { playSoundAt(FIND_RESOURCE(Sound, u"satelliteFlamethrowerFire"), position, -0.1f, 0.1f); });
}

void SatelliteFlamethrower::local_startFiring() { showBurst(u"satelliteFlamethrowerFireLoop"); }

void SatelliteFlamethrower::local_stopFiring() { endBurst(0.5); }

void SatelliteFlamethrower::tick(double time, double dt)
{
    SatelliteWeapon::tick(time, dt);
    ClientOnlyScope scope;
    if (!scope.skip) {
        clientTick(dt);
    }
}

void SatelliteFlamethrower::clientTick(double dt)
{
    if (!showingFire) {
        return;
    }
    frameTimer += dt;
    if (frameTimer >= frameTime) {
        // The timer restarts from zero, so a tick shows at most one new frame and a long tick
        // skips none.
        frameTimer = 0;
        showNextFrame(sheet, frame);
    }
    flameTimer += dt;
    if (flameTimer >= flameInterval) {
        flameTimer = 0;
        throwFlame();
    }
}

void SatelliteFlamethrower::throwFlame()
{
    SessionWorld* world = SessionWorld::current();
    if (!world) {
        return;
    }
    const V3 nozzle = WeaponFan::muzzlePoint(position, heading, 20, 0);
    // local_fire has already raised shotCount, so the tongues lean the way the next puff will go.
    world->particleGroup->addChild(new FlameBurst(nozzle.x, nozzle.y, nozzle.z, 300.0f, 350.0f,
                                                  heading + swayOf(shotCount), kPi / 32, 0.75f, 1.25f, 1.0, 1.5));
}

void SatelliteFlamethrower::netReplicate(Packet& packet)
{
    SatelliteWeapon::netReplicate(packet);
    packet.doPackedInt(shotCount);
}

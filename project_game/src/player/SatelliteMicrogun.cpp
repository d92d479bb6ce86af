/*
 * Fires bullets from alternating sides of the barrels and, on clients, animates the barrels and a
 * muzzle flash. The replicated trigger and burst notifications move spinMode from still through
 * spinning up and firing to spinning down, and clientTick turns the barrels in every mode but
 * still. shotCount picks the muzzle's side, so it is replicated after the base's data.
 */
#include "player/SatelliteMicrogun.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/PlayerInfo.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "effects/ExplosionPartEmitter.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "player/BulletMicrogun.h"
#include "player/SatelliteWeaponCalls.h"
#include "player/WeaponFan.h"

VYR_REGISTER(SatelliteMicrogun, SatelliteWeapon);
GAME_REGISTER_OWN_CALL(RPCSatelliteMicrogunFire, SatelliteMicrogun, RPCSatelliteWeaponFire);
GAME_REGISTER_OWN_CALL(RPCSatelliteMicrogunPressTrigger, SatelliteMicrogun, RPCSatelliteWeaponPressTrigger);
GAME_REGISTER_OWN_CALL(RPCSatelliteMicrogunReleaseTrigger, SatelliteMicrogun, RPCSatelliteWeaponReleaseTrigger);
GAME_REGISTER_OWN_CALL(RPCSatelliteMicrogunStartFiring, SatelliteMicrogun, RPCSatelliteWeaponStartFiring);
GAME_REGISTER_OWN_CALL(RPCSatelliteMicrogunStopFiring, SatelliteMicrogun, RPCSatelliteWeaponStopFiring);

namespace {

// Both are seconds per barrel frame, so the smaller value is the faster spin: 10 frames a second
// against 40.
constexpr float kStillBarrels = 0.1f;
constexpr float kSpinningBarrels = 0.025f;

}  // namespace

SatelliteMicrogun::SatelliteMicrogun()
{
    setSheets(u"satelliteMicrogun", u"satelliteMicrogunAmmo");
    type = MICROGUN;
    ammo = 125;
    spinUpTime = 0.75;
    fireInterval = 0.095;
    burstGap = 0.1;
    spin.setValue(kSpinningBarrels);
    muzzle.setSkin(findFrame(u"satelliteMicrogunMuzzle:0"));
}

int32_t SatelliteMicrogun::sideStep(int32_t shot)
{
    constexpr int32_t kSteps[4] = {-1, 0, 1, 0};
    // The unsigned cast keeps the index in range for a negative count too: -1 becomes 4294967295,
    // whose remainder is 3, giving 0.
    return kSteps[static_cast<uint32_t>(shot) % 4];
}

void SatelliteMicrogun::local_fire(const V3& at, float angle)
{
    SatelliteWeapon::local_fire(at, angle);
    const auto side = static_cast<float>(4 * sideStep(shotCount));
    const V3 from = WeaponFan::muzzlePoint(at, angle, 10, side);
    PlayerInfo* owner = static_cast<PlayerInfo*>(playerOwner.get());
    shoot<BulletMicrogun>([&](BulletMicrogun& bullet) { bullet.launch(owner, from, angle, 3000.0f); });
    kick(-8.0f, 4.0f);
    // Counted before the client-only part, because the server needs the count for the side of its
    // next bullet as well.
    ++shotCount;
    ClientOnlyScope scope;
    if (scope.skip) {
        return;
    }
    // The flash sits on the bullet's side but 20 units ahead, where the bullet starts at 10. It is
    // kept in the satellite's own frame, so the flash follows later moves and turns.
    muzzleOffset = V3(20, side, 0);
    flash.setValue(0.75f + 0.5f * randomFraction());
    flash.setTarget(0, 0);
    if (graphicsDetail() >= 1 && randomFraction() < 0.1f && SessionWorld::current()) {
        const V3 spark = WeaponFan::muzzlePoint(at, angle, 20, side);
        SessionWorld::current()->particleGroup->addChild(new ExplosionPartEmitter(findFrame(u"sparkB:0"), 1, spark.x,
                                                                                  spark.y, spark.z, angle, kPi / 4, 50,
                                                                                  100, 0.5f, 1.0f, 8.0));
    }
}

void SatelliteMicrogun::local_pressTrigger()
{
    spinMode = SPIN_UP;
    playLoop(spinLoop, u"satelliteMicrogunSpinUp");
    spin.setTarget(kSpinningBarrels, 0);
}

// A release before the burst began leaves the barrels still at once. After a burst,
// local_stopFiring follows in the same server tick and changes the mode to SPIN_DOWN; in the
// opposite order the spin-down would be lost.
void SatelliteMicrogun::local_releaseTrigger()
{
    spinMode = SPIN_STILL;
    spinLoop.stop(0.25);
}

void SatelliteMicrogun::local_startFiring()
{
    showBurst(u"satelliteMicrogunFireLoop");
    spinMode = SPIN_FIRING;
}

void SatelliteMicrogun::local_stopFiring()
{
    spinMode = SPIN_DOWN;
    spin.setTarget(kStillBarrels, 0);
    endBurst(0.25);
    whereShown([&] { playSoundAt(FIND_RESOURCE(Sound, u"satelliteMicrogunSpinDown"), position, 0, 0); });
}

void SatelliteMicrogun::tick(double time, double dt)
{
    SatelliteWeapon::tick(time, dt);
    ClientOnlyScope scope;
    if (!scope.skip) {
        clientTick(time, dt);
    }
}

void SatelliteMicrogun::clientTick(double time, double dt)
{
    if (spinMode != SPIN_STILL) {
        turnBarrels(time, dt);
    }
    // Runs in every spin mode, so the last shot's flash still fades after the burst has ended.
    flash.tick(time, dt);
    placeSprite(muzzle, muzzleOffset);
    muzzle.scale = V3(flash.value, flash.value, 1);
    // Above 1 the flash only grows, as its alpha stops at 255: a value of 1.25 gives scale 1.25 at
    // full alpha, 0.5 gives half size and alpha 127.
    muzzle.color = withAlpha(0xFFFFFFFF, static_cast<int32_t>(255 * std::min(flash.value, 1.0f)));
    muzzle.onXformChanged();
    spinLoop.updatePan(position.x, position.y, position.z);
}

void SatelliteMicrogun::turnBarrels(double time, double dt)
{
    spin.tick(time, dt);
    barrelTimer += dt;
    if (barrelTimer >= barrelFrameTime) {
        barrelTimer = 0;
        showNextFrame(sheet, barrelFrame);
        // A new frame time is taken only when a frame changes, so the spin's speed changes from
        // one frame to the next, not within one.
        barrelFrameTime = spin.value;
    }
    if (spinMode == SPIN_DOWN && spin.progress >= 1.0f) {
        spinMode = SPIN_STILL;
    }
}

void SatelliteMicrogun::render()
{
    // Drawn before the body, so the body covers the flash where they overlap.
    if (flash.value > 0) {
        muzzle.render();
    }
    SatelliteWeapon::render();
}

void SatelliteMicrogun::netReplicate(Packet& packet)
{
    SatelliteWeapon::netReplicate(packet);
    packet.doPackedInt(shotCount);
}

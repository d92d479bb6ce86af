/*
 * Turns a held button into timed, replicated shots. On the server, tick runs serverTick, which
 * sends calls whose local_ bodies do the work; the armed satellites override these and call the
 * base local_fire first. shotsFired ties the rest together: it ends the satellite, picks the
 * ammunition frame and is replicated. The timing and ammunition come from each subclass's
 * constructor.
 */
#include "player/SatelliteWeapon.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "effects/LoopedSoundHolder.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "net/ServerOnlyScope.h"
#include "objects/PlayerDock.h"
#include "player/SatelliteWeaponCalls.h"

VYR_REGISTER(SatelliteWeapon, Satellite);

SatelliteWeapon::SatelliteWeapon() { kind = 1; }

void SatelliteWeapon::fire(const V3& at, float angle) { RPCSatelliteWeaponFire(this, at, angle).invoke(); }
void SatelliteWeapon::pressTrigger() { RPCSatelliteWeaponPressTrigger(this).invoke(); }
void SatelliteWeapon::releaseTrigger() { RPCSatelliteWeaponReleaseTrigger(this).invoke(); }
void SatelliteWeapon::startFiring() { RPCSatelliteWeaponStartFiring(this).invoke(); }
void SatelliteWeapon::stopFiring() { RPCSatelliteWeaponStopFiring(this).invoke(); }

void SatelliteWeapon::tick(double time, double dt)
{
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            // Runs before the base tick, so a shot uses the position and heading from before
            // Satellite::tick.
            serverTick(time, dt);
        }
    }
    Satellite::tick(time, dt);
    fireLoop.updatePan(position.x, position.y, position.z);
}

// A lost dock, a missing owner or ship, or a dead ship counts as a released button, so serverTick
// then ends the press and the burst.
bool SatelliteWeapon::triggerHeld() const
{
    const PlayerInfo* owner = getDock() ? static_cast<const PlayerInfo*>(playerOwner.get()) : nullptr;
    const PlayerShip* ship = owner ? owner->getShip() : nullptr;
    return ship && ship->isAlive() && owner->buttons[PlayerInfo::BUTTON_SATELLITE].held;
}

void SatelliteWeapon::serverTick(double time, double dt)
{
    const bool wasFiring = firing;
    firing = false;
    bool shotNow = false;
    if (triggerHeld()) {
        if (heldTime == 0) {
            pressTrigger();
        }
        heldTime += dt;
        if (heldTime >= spinUpTime) {
            if (wasFiring) {
                firing = true;
                sinceShot += dt;
                // sinceShot restarts from zero at a shot, so the interval rounds up to whole
                // ticks: at 60 ticks a second, 0.095 s takes six, giving ten shots a second.
                shotNow = sinceShot >= fireInterval;
            } else if (time >= lastFireTime + burstGap) {
                sinceShot = 0;
                firing = true;
                shotNow = true;
            }
        }
    } else {
        if (heldTime > 0) {
            releaseTrigger();
        }
        heldTime = 0;
    }
    // Sent after the release and before the shot: SatelliteMicrogun needs the stop to come after
    // the release, and a burst's loop is started ahead of its first shot.
    if (wasFiring && !firing) {
        stopFiring();
    } else if (!wasFiring && firing) {
        startFiring();
    }
    if (shotNow) {
        fire(position, heading);
        lastFireTime = time;
        sinceShot = 0;
    }
}

void SatelliteWeapon::local_fire(const V3&, float)
{
    ++shotsFired;
    if (SessionWorld* world = SessionWorld::current()) {
        world->satelliteShotFired();
    }
    {
        ClientOnlyScope scope;
        if (!scope.skip) {
            refreshAmmunition();
        }
    }
    ServerOnlyScope scope;
    // With 3 rounds, the third shot raises the count to 3 and removes the satellite; only the
    // server decides this.
    if (!scope.skip && shotsFired >= ammo) {
        vanish();
        bPendingDelete = true;
    }
}

void SatelliteWeapon::placeSprite(Renderable& sprite, const V3& local) const
{
    sprite.position = position + local.rotateZ(heading);
    sprite.rotation.z = heading;
    sprite.onXformChanged();
}

void SatelliteWeapon::showBurst(const char16_t* loop)
{
    playLoop(fireLoop, loop);
    showingFire = true;
}

void SatelliteWeapon::endBurst(double fadeSeconds)
{
    showingFire = false;
    fireLoop.stop(fadeSeconds);
}

void SatelliteWeapon::playLoop(LoopedSoundHolder& holder, const char16_t* sound) const
{
    holder.play(FIND_RESOURCE(Sound, sound), position.x, position.y, position.z, 1.0f, 1.0f, 0);
}

void SatelliteWeapon::showNextFrame(const Texture* sheet, int32_t& index)
{
    const int32_t count = std::max(sheetFrameCount(sheet), 1);
    index = (index + 1) % count;
    // Aims at the middle of the frame's share of the sheet, away from the borders between frames:
    // frame 3 of 8 gives 3.5 / 8 = 0.4375.
    setSkin(sheetFrameAt(sheet, (static_cast<float>(index) + 0.5f) / static_cast<float>(count)));
}

void SatelliteWeapon::setSheets(const char16_t* body, const char16_t* ammunition)
{
    sheet = findSheet(body);
    ammoSheet = findSheet(ammunition);
    setSkin(sheetFrameAt(sheet, 0));
    ammoSprite.setSkin(sheetFrameAt(ammoSheet, 0));
}

void SatelliteWeapon::refreshAmmunition()
{
    if (!ammoSheet) {
        return;
    }
    // Divided as floats, since whole numbers would give 0 until the last shot; 5 of 15 gives about
    // 0.33.
    const float used = std::clamp(static_cast<float>(shotsFired) / static_cast<float>(ammo), 0.0f, 1.0f);
    ammoSprite.setSkin(sheetFrameAt(ammoSheet, used));
}

void SatelliteWeapon::render()
{
    Satellite::render();
    if (ammoSheet) {
        placeSprite(ammoSprite, V3());
        ammoSprite.render();
    }
}

void SatelliteWeapon::netReplicate(Packet& packet)
{
    Satellite::netReplicate(packet);
    // A peer's or a saved game's count beyond the ammunition fails the message.
    packet.doPackedIntIn(shotsFired, 0, ammo);
}

void SatelliteWeapon::netPostReplicate()
{
    Satellite::netPostReplicate();
    ClientOnlyScope scope;
    if (!scope.skip) {
        // A client that receives the count without having seen the shots still gets the right
        // display.
        refreshAmmunition();
    }
}

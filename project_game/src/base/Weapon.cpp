/*
 * Turns the owner's held fire button into timed shots on the server and spreads their effects
 * through replicated calls. The tick decides on a shot, takes its heat from the ship and calls
 * fireFromOwner, which leads through fire to local_fire, the body that derived weapons override.
 * Install, fire and setPowerLevel only send; the local_ methods do the work.
 */
#include "base/Weapon.h"

#include "appdata/Global.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "base/ClassFactory.h"
#include "base/WeaponCalls.h"
#include "base/PlayerShip.h"
#include "base/SessionWorld.h"
#include "base/PlayerInfo.h"

namespace {

// The class of each weapon number.
constexpr const char16_t* kWeaponClasses[Weapon::NONE] = {
    u"WeaponIon",       u"WeaponNeutron", u"WeaponLaser", u"WeaponGatling",  u"WeaponLightning",
    u"WeaponPlasma",    u"WeaponFork",    u"WeaponMachineGun", u"WeaponSwarm", u"WeaponCrazy",
    u"WeaponHyperGun",  u"WeaponUzi",     u"WeaponCorn",
};

}  // namespace

VYR_REGISTER(Weapon, GameObject);

Weapon* Weapon::createByType(int32_t type)
{
    // The range check comes first, so a bad number never indexes the table.
    Weapon* weapon = type >= 0 && type < NONE ? createRegisteredKindOf<Weapon>(kWeaponClasses[type]) : nullptr;
    if (!weapon) {
        VYR_FATAL(u"Unknown weapon type.");
    }
    return weapon;
}

int32_t Weapon::minimumLevel()
{
    return SessionWorld::current()->isUnlocked(unlockables::kWhiteShip) ? kRaisedMinimumLevel : 0;
}

void Weapon::tick(double time, double dt)
{
    {
        // The inner block ends the scope before the base tick, which runs whether or not
        // serverTick did.
        ServerOnlyScope scope;
        if (!scope.skip) {
            serverTick(time, dt);
        }
    }
    GameObject::tick(time, dt);
}

void Weapon::serverTick(double time, double dt)
{
    const bool wasFiring = bFiring != 0;
    float cost = heatCost;
    bFiring = 0;
    bool shotNow = false;
    PlayerInfo* owner = getPlayerOwner();
    PlayerShip* ship = owner->getShip();
    if (ship->isAlive() && !ship->isOverheated() && owner->buttons[PlayerInfo::BUTTON_FIRE].held) {
        if (wasFiring) {
            holdTime += dt;
            bFiring = 1;
            shotNow = holdTime >= shotInterval;
        } else if (time >= lastShotTime + pressGap) {
            // A press that comes too early leaves bFiring at 0, so holding the button tries again
            // each tick: after a shot at 10.0, a press at 10.1 fires from about 10.15.
            bFiring = 1;
            holdTime = 0;
            shotNow = true;
            cost *= 0.5f;
        }
    }
    // The hooks run only when the firing state changes, and a start is reported before its first
    // shot goes out.
    if (!wasFiring && bFiring) {
        onFireStart();
    } else if (wasFiring && !bFiring) {
        onFireStop();
    }
    if (shotNow) {
        ship->setHeatReserve(ship->getHeatReserve() - cost);
        fireFromOwner();
        lastShotTime = time;
        // Time beyond the interval is dropped, so a tick gives at most one shot: at an interval of
        // 1.0 and ticks of 0.3, held shots come every 1.2 seconds.
        holdTime = 0;
    }
    // Runs whether or not the weapon is firing, so the samples measure time carried.
    sampleStatistics(dt);
}

void Weapon::sampleStatistics(double dt)
{
    // The samples go to the current profile: solo games only, and only where there is one.
    if (THEROLE->gameType != NetHost::GAME_LOCAL || !global) {
        return;
    }
    statTimer += dt;
    if (statTimer < statInterval) {
        return;
    }
    statTimer = 0;
    Stats& stats = global->profileManager.getCurrentProfile().getWaveStats(SessionWorld::current()->difficulty, SessionWorld::current()->wave);
    // A bare weapon has no entry of its own.
    if (type >= 0 && type < NONE) {
        ++stats.weaponSeconds[static_cast<size_t>(type)];
    }
    ++stats.weaponSecondsTotal;
    stats.fpsSum += vyr->fps;
    stats.powerLevelSum += powerLevel;
}

void Weapon::fireFromOwner()
{
    PlayerShip* ship = getPlayerOwner()->getShip();
    fire(ship->position, ship->heading);
}

void Weapon::local_install(PlayerInfo* owner)
{
    setPlayerOwner(owner);
    setPowerLevel(0);
}

void Weapon::local_fire(const V3&, float) {}

void Weapon::local_setPowerLevel(int32_t level)
{
    // Every peer running the body stores the level, but only the server reports it to the session.
    powerLevel = level;
    ServerOnlyScope scope;
    if (SessionWorld* world = SessionWorld::current(); world && !scope.skip) {
        world->weaponLevelSet(level);
    }
}

void Weapon::install(PlayerInfo* owner) { RPCWeaponInstall(this, owner).invoke(); }

void Weapon::fire(const V3& at, float angle) { RPCWeaponFire(this, at, angle).invoke(); }

void Weapon::setPowerLevel(int32_t level) { RPCWeaponSetPowerLevel(this, level).invoke(); }

void Weapon::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    // These fields follow the base's in the packet, so their order is part of its layout.
    packet.doPackedInt(powerLevel);
    packet.doFloat16(heatCost);
}

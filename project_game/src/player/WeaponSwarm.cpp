/*
 * Launches four missiles a shot and gives each a wiggling path drawn from the role's random
 * source. Setting the level retunes the fire interval and heat cost, and level 20 switches the
 * missile class. The interval and first-shot gap are replicated after the base fields.
 */
#include "player/WeaponSwarm.h"

#include "base/GameSounds.h"
#include "base/ObjectRegistration.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "base/WeaponCalls.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "net/NetRole.h"
#include "player/BulletSwarm0.h"
#include "player/BulletSwarm1.h"
#include "player/WeaponFan.h"

VYR_REGISTER(WeaponSwarm, Weapon);
GAME_REGISTER_OWN_CALL(RPCWeaponSwarmFire, WeaponSwarm, RPCWeaponFire);
GAME_REGISTER_OWN_CALL(RPCWeaponSwarmSetPowerLevel, WeaponSwarm, RPCWeaponSetPowerLevel);

void WeaponSwarm::local_setPowerLevel(int32_t level)
{
    Weapon::local_setPowerLevel(level);
    const float t = WeaponFan::levelFraction(powerLevel);
    // From fraction 0 to 1 the interval falls from 0.25 to 0.049, about five times the rate of
    // fire, and the heat cost from 0.1 to 0.03.
    shotInterval = 0.25f - 0.201f * t;
    heatCost = 0.1f - 0.07f * t;
}

void WeaponSwarm::layPath(BulletSwarm& missile, NetRandom& random)
{
    const V3 handle(75, 0, 0);
    // The path starts at the missile's own origin and takes no random draw.
    missile.addPathPoint(V3(), handle);
    for (int32_t i = 1; i <= 3; ++i) {
        const float wiggle = random.getF(200) - 100;
        missile.addPathPoint(V3(200.0f * static_cast<float>(i), wiggle, 0), handle);
    }
}

void WeaponSwarm::local_fire(const V3& at, float angle)
{
    const RegistrationLabel label(VYR_SITE);
    PlayerInfo* owner = WeaponFan::ownerOf(*this);
    // A shot takes twelve draws, three per missile in launch order. Skipping or reordering any on
    // one peer would shift its later draws away from the others'.
    NetRandom& random = THEROLE->random;
    for (int32_t i = 0; i < kMissiles; ++i) {
        // The four sides are -20, about -6.7, about 6.7 and 20.
        const float side = -20.0f + 40.0f * static_cast<float>(i) / 3.0f;
        const V3 from = WeaponFan::muzzlePoint(at, angle, -20, side);
        BulletSwarm* missile = powerLevel >= 20 ? static_cast<BulletSwarm*>(new BulletSwarm1) : new BulletSwarm0;
        addRegistered(
            SessionWorld::current()->playerBulletGroup, missile,
            [&](BulletSwarm& made) { made.launch(owner, from, angle, 1000.0f); },
            [&](BulletSwarm& made) { layPath(made, random); });
    }
    WeaponFan::kickShip(*this, -16.0f, 4.0f);
    const float pitch = WeaponFan::levelPitch(powerLevel);
    playSoundAt(FIND_RESOURCE(Sound, u"swarmWeaponSound"), at, pitch - 0.05f, pitch + 0.05f);
}

void WeaponSwarm::netReplicate(Packet& packet)
{
    Weapon::netReplicate(packet);
    // The doubles travel as floats. The rounded value is stored back when writing too, so sender
    // and receiver go on with the same number.
    for (double* value : {&shotInterval, &pressGap}) {
        auto single = static_cast<float>(*value);
        wire::Raw::carry(packet, single);
        *value = single;
    }
}

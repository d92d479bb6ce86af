// The call classes a weapon, satellite weapon, super weapon, ship, wave, collectible, add-on or enemy registers for
// its own bodies: each is registered under its hashed name with a factory, aims at its own class and carries its arguments as
// the base's call does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Packet.h"
#include "core/RuntimeClassManager.h"
#include "core/TextUtils.h"
#include "enemies/BossIce.h"
#include "enemies/Corn.h"
#include "enemies/CornFirework.h"
#include "net/RPC.h"
#include "objects/Addon.h"
#include "objects/AddonPanShield.h"
#include "objects/CollectibleCoin.h"
#include "objects/CollectibleGravityBounce.h"
#include "objects/CollectiblePopcornMinion.h"
#include "player/PlayerObject.h"
#include "player/SatelliteFlamethrower.h"
#include "player/SatelliteFluGun.h"
#include "player/SatelliteMicrogun.h"
#include "player/SatelliteRocket.h"
#include "player/SuperWeaponDefault.h"
#include "player/WeaponCorn.h"
#include "player/WeaponCrazy.h"
#include "player/WeaponFork.h"
#include "player/WeaponGatling.h"
#include "player/WeaponHyperGun.h"
#include "player/WeaponIon.h"
#include "player/WeaponLaser.h"
#include "player/WeaponLightning.h"
#include "player/WeaponMachineGun.h"
#include "player/WeaponNeutron.h"
#include "player/WeaponPlasma.h"
#include "player/WeaponSwarm.h"
#include "player/WeaponUzi.h"
#include "waves/WaveCornSun.h"
#include "waves/WaveSafeboxFlyby.h"
#include "waves/WaveSurfing.h"

namespace {

// A call class of a base and what it is for: the owner's own twin is named "RPC" + owner + `what`.
struct BaseCall {
    const char16_t* name;
    const char16_t* what;
};

struct OwnCalls {
    const char16_t* owner;
    const RuntimeClass* target;
    std::vector<BaseCall> baseCalls;
};

// A call class by its class name, registered under its hash or (a few of the game object's) under the name itself.
const RuntimeClass* callNamed(const std::u16string& name)
{
    const RuntimeClassManager& registry = *RuntimeClassManager::getInstance();
    const RuntimeClass* hashed = registry.findByName(hashedClassName(classNameHash(name)));
    return hashed ? hashed : registry.findByName(name);
}

// A new call of the class registered under the name: a call class (registry parent RPC) with a factory, whose
// targets are of class `target`; null (and a failure) when it is none.
std::unique_ptr<RPC> registeredCall(const std::u16string& name, const RuntimeClass* target)
{
    const RuntimeClass* record = callNamed(name);
    if (!record) {
        ADD_FAILURE() << "not registered";
        return nullptr;
    }
    EXPECT_EQ(record->parent, &RPC::classRecord);
    std::unique_ptr<RPC> call(record->create<RPC>());
    EXPECT_NE(call, nullptr) << "no factory";
    if (call) {
        EXPECT_EQ(call->targetClass(), target);
    }
    return call;
}

// What a call of the class writes with its default target and arguments.
std::vector<uint8_t> bytesOf(RPC& call)
{
    Packet packet(Packet::KIND_NETWORK, 256);
    call.doArgs(packet);
    return std::vector<uint8_t>(packet.data(), packet.data() + packet.contentLength());
}

TEST(OwnCallClasses, EachIsRegisteredForItsOwnClassWithTheBaseCallsEncoding)
{
    const BaseCall weaponFire{u"RPCWeaponFire", u"Fire"};
    const BaseCall weaponLevel{u"RPCWeaponSetPowerLevel", u"SetPowerLevel"};
    const std::vector<BaseCall> fire = {weaponFire};
    const std::vector<BaseCall> level = {weaponLevel};
    const std::vector<BaseCall> fireAndLevel = {weaponFire, weaponLevel};
    const std::vector<BaseCall> satellite = {{u"RPCSatelliteWeaponFire", u"Fire"},
                                             {u"RPCSatelliteWeaponPressTrigger", u"PressTrigger"},
                                             {u"RPCSatelliteWeaponReleaseTrigger", u"ReleaseTrigger"},
                                             {u"RPCSatelliteWeaponStartFiring", u"StartFiring"},
                                             {u"RPCSatelliteWeaponStopFiring", u"StopFiring"}};
    const std::vector<BaseCall> addon = {{u"RPCSetPlayerOwner", u"SetPlayerOwner"}, {u"RPCOnCrash", u"OnCrash"}};
    const OwnCalls cases[] = {
        {u"WeaponCrazy", &WeaponCrazy::classRecord, level},
        {u"WeaponLightning", &WeaponLightning::classRecord, level},
        {u"WeaponPlasma", &WeaponPlasma::classRecord, level},
        {u"WeaponLaser", &WeaponLaser::classRecord, fireAndLevel},
        {u"WeaponUzi", &WeaponUzi::classRecord, fireAndLevel},
        {u"WeaponSwarm", &WeaponSwarm::classRecord, fireAndLevel},
        {u"WeaponCorn", &WeaponCorn::classRecord, fireAndLevel},
        {u"WeaponHyperGun", &WeaponHyperGun::classRecord, fireAndLevel},
        {u"WeaponMachineGun", &WeaponMachineGun::classRecord, fireAndLevel},
        {u"WeaponIon", &WeaponIon::classRecord, fire},
        {u"WeaponNeutron", &WeaponNeutron::classRecord, fire},
        {u"WeaponFork", &WeaponFork::classRecord, fire},
        {u"WeaponGatling", &WeaponGatling::classRecord, fire},
        {u"SatelliteMicrogun", &SatelliteMicrogun::classRecord, satellite},
        {u"SatelliteFlamethrower", &SatelliteFlamethrower::classRecord, satellite},
        {u"SatelliteFluGun", &SatelliteFluGun::classRecord, satellite},
        {u"SatelliteRocket", &SatelliteRocket::classRecord, satellite},
        {u"SuperWeaponDefault", &SuperWeaponDefault::classRecord, {{u"RPCSuperWeaponFire", u"Fire"}}},
        {u"WaveSurfing",
         &WaveSurfing::classRecord,
         {{u"RPCWaveShowIntro", u"ShowIntro"}, {u"RPCWaveCreateWave", u"CreateWave"}}},
        {u"WaveSafeboxFlyby",
         &WaveSafeboxFlyby::classRecord,
         {{u"RPCWaveCreateWave", u"CreateWave"}, {u"RPCWaveClearWaveObjects", u"ClearWaveObjects"}}},
        {u"WaveCornSun",
         &WaveCornSun::classRecord,
         {{u"RPCWaveCreateWave", u"CreateWave"}, {u"RPCWaveOnStateChange", u"OnStateChange"}}},
        {u"CollectibleCoin", &CollectibleCoin::classRecord, {{u"RPCCollectibleCollect", u"Collect"}}},
        {u"CollectiblePopcornMinion", &CollectiblePopcornMinion::classRecord, {{u"RPCCollectibleCollect", u"Collect"}}},
        {u"Addon", &Addon::classRecord, addon},
        {u"AddonPanShield", &AddonPanShield::classRecord, addon},
        {u"Corn",
         &Corn::classRecord,
         {{u"RPCEnemyOnZeroDamageTaken", u"OnZeroDamageTaken"}, {u"RPCEnemyOnDeath", u"OnDeath"}}},
        {u"CornFirework",
         &CornFirework::classRecord,
         {{u"RPCEnemyOnDeath", u"OnDeath"}, {u"RPCGameObjectStateChange", u"OnStateChange"}}},
        {u"BossIce", &BossIce::classRecord, {{u"RPCEnemyConstruct", u"Construct"}}},
    };
    for (const OwnCalls& c : cases) {
        for (const BaseCall& base : c.baseCalls) {
            const std::u16string own = u"RPC" + std::u16string(c.owner) + base.what;
            SCOPED_TRACE(wideToUtf8(own));
            const RuntimeClass* baseRecord = callNamed(base.name);
            ASSERT_NE(baseRecord, nullptr);
            const std::unique_ptr<RPC> call = registeredCall(own, c.target);
            const std::unique_ptr<RPC> baseCall(baseRecord->create<RPC>());
            ASSERT_TRUE(call && baseCall);
            EXPECT_EQ(call->argumentCount(), baseCall->argumentCount());
            EXPECT_EQ(bytesOf(*call), bytesOf(*baseCall));
        }
    }
}

// Call classes of bodies no other call class runs: the ship's state change and the falling pick-up's setup.
TEST(OwnCallClasses, TheShipsStateChangeAndTheFallingPickUpsSetupHaveCallClasses)
{
    struct Standalone {
        const char16_t* name;
        const RuntimeClass* target;
        size_t arguments;
    };
    const Standalone cases[] = {{u"RPCPlayerObjectOnStateChange", &PlayerObject::classRecord, 0},
                                {u"RPCCollectibleGravityBounceSetup", &CollectibleGravityBounce::classRecord, 1}};
    for (const Standalone& c : cases) {
        SCOPED_TRACE(wideToUtf8(c.name));
        const std::unique_ptr<RPC> call = registeredCall(c.name, c.target);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->argumentCount(), c.arguments);
    }
}

}  // namespace

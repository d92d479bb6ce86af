// The call classes a weapon, satellite weapon, super weapon, ship, wave, collectible, add-on, bullet, enemy or group
// registers for its own bodies: each is registered under its hashed name with a factory, aims at its own class and
// carries its arguments as the base's call does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Packet.h"
#include "core/RuntimeClassManager.h"
#include "core/TextUtils.h"
#include "enemies/Barrier.h"
#include "enemies/Barrier5.h"
#include "enemies/BossIce.h"
#include "enemies/BulletLaunchChicken.h"
#include "enemies/BulletRamboKnife.h"
#include "enemies/BulletTorpedo.h"
#include "enemies/Corn.h"
#include "enemies/CornFirework.h"
#include "enemies/CrabTentacle5Launch.h"
#include "enemies/FootballFree.h"
#include "enemies/Portal.h"
#include "level/EditorBezierSegment.h"
#include "level/EditorLevel.h"
#include "net/RPC.h"
#include "objects/Addon.h"
#include "objects/AddonPanShield.h"
#include "objects/CollectibleCoin.h"
#include "objects/CollectibleGravityBounce.h"
#include "objects/CollectiblePopcornMinion.h"
#include "objects/EnemyGroup.h"
#include "objects/EnemyGroupDamageStage.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/GroupSpawner.h"
#include "player/BulletFluGlop.h"
#include "player/BulletRocket.h"
#include "player/BulletSwarm.h"
#include "player/PlayerObject.h"
#include "player/SatelliteFlamethrower.h"
#include "player/SatelliteFluGun.h"
#include "player/SatelliteMicrogun.h"
#include "player/SatelliteRocket.h"
#include "player/SuperWeapon.h"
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
#include "waves/Wave4CyclicGroups.h"
#include "waves/WaveBlackHoles.h"
#include "waves/WaveBossHenterpriseA.h"
#include "waves/WaveBossHenterpriseC.h"
#include "waves/WaveBossSpecialForces.h"
#include "waves/WaveBossSpecialNeeds.h"
#include "waves/WaveBowKnot.h"
#include "waves/WaveClassic2x2D.h"
#include "waves/WaveCornSun.h"
#include "waves/WaveEnemyCages.h"
#include "waves/WaveSafeboxFlyby.h"
#include "waves/WaveSplitCurtains.h"
#include "waves/WaveSurfing.h"

namespace {

// A call class of a base and what it is for: the owner's own twin is named "RPC" + owner + `what`.
struct BaseCall {
    // Full class name of the base's call, "RPC" included, passed as it stands to callNamed.
    const char16_t* name;
    // The ending of the twin's name, which need not match the ending of `name`: RPCSetPlayerOwner
    // is paired with "SetPlayerOwner" for the add-ons but with "SetOwner" for SuperWeapon.
    const char16_t* what;
};

// One row of the table: an owner class and the base calls it has twins of. A row yields one name
// to check per entry, so WeaponLaser with Fire and SetPowerLevel stands for RPCWeaponLaserFire and
// RPCWeaponLaserSetPowerLevel.
struct OwnCalls {
    const char16_t* owner;
    // Compared by address with the call's targetClass(), so it has to be the owner's own record;
    // the record of a parent class would not match.
    const RuntimeClass* target;
    // Held by value, so one list such as fireAndLevel can fill many rows.
    std::vector<BaseCall> baseCalls;
};

// A call class by its class name, registered under its hash or (a few of the game object's) under the name itself.
const RuntimeClass* callNamed(const std::u16string& name)
{
    const RuntimeClassManager& registry = *RuntimeClassManager::getInstance();
    // The hashed form is tried first and the plain name serves only as a fallback. When neither
    // lookup finds a record the result is null, which both users of this function test before
    // creating a call.
    const RuntimeClass* hashed = registry.findByName(hashedClassName(classNameHash(name)));
    return hashed ? hashed : registry.findByName(name);
}

// A new call of the class registered under the name: a call class (registry parent RPC) with a factory, whose
// targets are of class `target`; null (and a failure) when it is none.
std::unique_ptr<RPC> registeredCall(const std::u16string& name, const RuntimeClass* target)
{
    const RuntimeClass* record = callNamed(name);
    if (!record) {
        // The message leaves the name out because the tests put it in a SCOPED_TRACE, which
        // GoogleTest prints with each failure.
        ADD_FAILURE() << "not registered";
        // A function that returns a value cannot use the ASSERT macros, so the failure is recorded
        // here and the null result lets the calling test stop itself.
        return nullptr;
    }
    // The direct parent is meant: a twin registered with the base's call as its parent would fail
    // here, even though it descends from RPC.
    EXPECT_EQ(record->parent, &RPC::classRecord);
    std::unique_ptr<RPC> call(record->create<RPC>());
    EXPECT_NE(call, nullptr) << "no factory";
    // EXPECT_NE records a failure but carries on, so the pointer is tested again before it is
    // used.
    if (call) {
        EXPECT_EQ(call->targetClass(), target);
    }
    return call;
}

// What a call of the class writes with its default target and arguments.
std::vector<uint8_t> bytesOf(RPC& call)
{
    // Each call gets a new packet of the same kind and size, so a difference between two results
    // comes from what doArgs wrote.
    Packet packet(Packet::KIND_NETWORK, 256);
    call.doArgs(packet);
    // The bytes are copied out because the packet ends with this function. Comparing two such
    // vectors compares length and content together.
    return std::vector<uint8_t>(packet.data(), packet.data() + packet.contentLength());
}

// For each pair of owner and base call the test builds the twin's name, creates both calls through
// their registered factories and compares argument count and written bytes. No argument is set in
// between, so the comparison is of the encodings of two newly created calls.
TEST(OwnCallClasses, EachIsRegisteredForItsOwnClassWithTheBaseCallsEncoding)
{
    // The two weapon calls are named on their own because the weapons combine them in three ways:
    // fire alone, level alone, or both.
    const BaseCall weaponFire{u"RPCWeaponFire", u"Fire"};
    const BaseCall weaponLevel{u"RPCWeaponSetPowerLevel", u"SetPowerLevel"};
    const std::vector<BaseCall> fire = {weaponFire};
    const std::vector<BaseCall> level = {weaponLevel};
    const std::vector<BaseCall> fireAndLevel = {weaponFire, weaponLevel};
    // Five calls shared by the four satellite rows, which makes twenty names, from
    // RPCSatelliteMicrogunFire to RPCSatelliteRocketStopFiring.
    const std::vector<BaseCall> satellite = {{u"RPCSatelliteWeaponFire", u"Fire"},
                                             {u"RPCSatelliteWeaponPressTrigger", u"PressTrigger"},
                                             {u"RPCSatelliteWeaponReleaseTrigger", u"ReleaseTrigger"},
                                             {u"RPCSatelliteWeaponStartFiring", u"StartFiring"},
                                             {u"RPCSatelliteWeaponStopFiring", u"StopFiring"}};
    const std::vector<BaseCall> addon = {{u"RPCSetPlayerOwner", u"SetPlayerOwner"}, {u"RPCOnCrash", u"OnCrash"}};
    const std::vector<BaseCall> intro = {{u"RPCWaveShowIntro", u"ShowIntro"}};
    const std::vector<BaseCall> intangible = {{u"RPCSetIntangible", u"SetIntangible"}};
    const std::vector<BaseCall> barrier = {{u"RPCEnemyOnDamageTaken", u"OnDamageTaken"},
                                           {u"RPCEnemyOnDeath", u"OnDeath"},
                                           {u"RPCEnemyVanish", u"Vanish"}};
    // Also the source of the second entry of GroupSpawner's row, which takes vanish[0] beside
    // intangible[0].
    const std::vector<BaseCall> vanish = {{u"RPCEnemyVanish", u"Vanish"}};
    // The owner's name and its record are given separately and must belong together, as the name
    // only finds the call and the record is what its target is checked against. The base need not
    // be a call of a root class: CrabTentacle5Launch is measured against
    // RPCCrabTentacle5Construct.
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
        {u"Barrier", &Barrier::classRecord, barrier},
        {u"Barrier5", &Barrier5::classRecord, barrier},
        {u"Portal", &Portal::classRecord, vanish},
        {u"FootballFree", &FootballFree::classRecord, vanish},
        {u"CrabTentacle5Launch", &CrabTentacle5Launch::classRecord, {{u"RPCCrabTentacle5Construct", u"Construct"}}},
        {u"EnemyGroup", &EnemyGroup::classRecord, intangible},
        {u"GroupDelay", &GroupDelay::classRecord, intangible},
        {u"GroupFirstN", &GroupFirstN::classRecord, intangible},
        {u"GroupSpawner", &GroupSpawner::classRecord, {intangible[0], vanish[0]}},
        {u"EnemyGroupDamageStage", &EnemyGroupDamageStage::classRecord, {{u"RPCEnemyOnDamageTaken", u"OnDamageTaken"}}},
        {u"PlayerObject", &PlayerObject::classRecord, {{u"RPCOnCrash", u"OnCrash"}}},
        {u"SuperWeapon", &SuperWeapon::classRecord, {{u"RPCSetPlayerOwner", u"SetOwner"}}},
        {u"BulletSwarm", &BulletSwarm::classRecord, {{u"RPCBulletOnCollideAt", u"OnCollideAt"}}},
        {u"BulletLaunchChicken", &BulletLaunchChicken::classRecord, {{u"RPCBulletLaunchChickLaunch", u"Launch"}}},
        {u"Wave4CyclicGroups", &Wave4CyclicGroups::classRecord, intro},
        {u"WaveBlackHoles", &WaveBlackHoles::classRecord, intro},
        {u"WaveBowKnot", &WaveBowKnot::classRecord, intro},
        {u"WaveClassic2x2D", &WaveClassic2x2D::classRecord, intro},
        {u"WaveEnemyCages", &WaveEnemyCages::classRecord, intro},
        {u"WaveSplitCurtains", &WaveSplitCurtains::classRecord, intro},
        {u"WaveBossHenterpriseA", &WaveBossHenterpriseA::classRecord, intro},
        {u"WaveBossHenterpriseC", &WaveBossHenterpriseC::classRecord, intro},
        {u"WaveBossSpecialForces", &WaveBossSpecialForces::classRecord, intro},
        {u"WaveBossSpecialNeeds", &WaveBossSpecialNeeds::classRecord, intro},
    };
    for (const OwnCalls& c : cases) {
        for (const BaseCall& base : c.baseCalls) {
            // The owner goes between the prefix and the ending: "WeaponIon" with "Fire" gives
            // RPCWeaponIonFire, and "SuperWeapon" with "SetOwner" gives RPCSuperWeaponSetOwner.
            const std::u16string own = u"RPC" + std::u16string(c.owner) + base.what;
            SCOPED_TRACE(wideToUtf8(own));
            // The base is looked up without registeredCall, since that would hold it to the
            // owner's class as its target.
            const RuntimeClass* baseRecord = callNamed(base.name);
            // Fatal because the record is dereferenced below. It ends the whole test, so the rows
            // after a missing base are not reached.
            ASSERT_NE(baseRecord, nullptr);
            const std::unique_ptr<RPC> call = registeredCall(own, c.target);
            const std::unique_ptr<RPC> baseCall(baseRecord->create<RPC>());
            // Both pointers are dereferenced next. A null twin has already been reported by
            // registeredCall; a base without a factory shows up only here.
            ASSERT_TRUE(call && baseCall);
            // Checked beside the bytes because equal bytes alone do not tell into how many
            // arguments they are divided.
            EXPECT_EQ(call->argumentCount(), baseCall->argumentCount());
            EXPECT_EQ(bytesOf(*call), bytesOf(*baseCall));
        }
    }
}

// Call classes that carry no registered base's arguments: the ship's state change, the falling pick-up's setup,
// the launches of the knife, the torpedo, the glop and the rocket, the level document's empty-level call and the
// path segment's connect call.
TEST(OwnCallClasses, CallsWithoutARegisteredBaseHaveCallClassesForTheirClasses)
{
    // With no base call to measure against, a row states the expected argument count itself, and
    // the written bytes are not compared.
    struct Standalone {
        const char16_t* name;
        const RuntimeClass* target;
        // Must equal the call's argumentCount(), so a call that gains or loses an argument needs
        // its row changed too.
        size_t arguments;
    };
    const Standalone cases[] = {{u"RPCPlayerObjectOnStateChange", &PlayerObject::classRecord, 0},
                                {u"RPCCollectibleGravityBounceSetup", &CollectibleGravityBounce::classRecord, 1},
                                {u"RPCBulletRamboKnifeLaunch", &BulletRamboKnife::classRecord, 3},
                                {u"RPCBulletTorpedoLaunch", &BulletTorpedo::classRecord, 3},
                                {u"RPCBulletFluGlopLaunch", &BulletFluGlop::classRecord, 4},
                                {u"RPCBulletRocketLaunch", &BulletRocket::classRecord, 4},
                                {u"RPCEditorLevelCreateEmptyLevel", &EditorLevel::classRecord, 0},
                                {u"RPCEditorBezierSegmentConnect", &EditorBezierSegment::classRecord, 3}};
    for (const Standalone& c : cases) {
        SCOPED_TRACE(wideToUtf8(c.name));
        // Registration, parent, factory and target are checked inside; only the argument count is
        // left for this loop.
        const std::unique_ptr<RPC> call = registeredCall(c.name, c.target);
        // Stops the test before the null pointer would be used for the count.
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->argumentCount(), c.arguments);
    }
}

}  // namespace

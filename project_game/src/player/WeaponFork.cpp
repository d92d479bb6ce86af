/*
 * Fires a fan of fork bullets whose pairs open and close over a cycle of four shots. The fire body
 * builds the fan from the power level and the shot counter, launches it and then advances the
 * counter. The counter is replicated, as peers need the same value to get the same angles.
 */
#include "player/WeaponFork.h"

#include "base/GameSounds.h"
#include "base/RegistrationLabel.h"
#include "base/WeaponCalls.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "player/BulletFork1.h"
#include "player/WeaponAngles.h"

VYR_REGISTER(WeaponFork, Weapon);
GAME_REGISTER_OWN_CALL(RPCWeaponForkFire, WeaponFork, RPCWeaponFire);

namespace {

// The sway step of the shot: -1, 0, +1, 0 over four shots.
int32_t swayStep(int32_t shot)
{
    constexpr int32_t kSteps[4] = {-1, 0, 1, 0};
    return kSteps[static_cast<uint32_t>(shot) % 4];
}

}  // namespace

WeaponFork::WeaponFork()
{
    type = FORK;
    shotInterval = 0.3;
    heatCost = 0.125f;
}

WeaponFan WeaponFork::fanAt(int32_t level, int32_t shot)
{
    using namespace WeaponAngles;
    WeaponFan fan;
    const int32_t k = swayStep(shot);
    // A pair of base spread b flies at +-b(1 + k).
    const auto sway = [k](float spread) { return spread * static_cast<float>(1 + k); };
    // Both grades are launched through a cast to BulletFork, so the strong class must derive from
    // it.
    auto grade = [](bool strong) { return strong ? &WeaponFan::make<BulletFork1> : &WeaponFan::make<BulletFork>; };
    if (level == 0) {
        // A lone bullet has no partner to open against, so it swings itself: -pi/64, 0, +pi/64, 0.
        fan.add(grade(false), 0, 0, static_cast<float>(k) * kPiBy64);
    } else if (level == 1) {
        fan.addPairMinusFirst(grade(false), 0, 7, sway(kPiBy64));
    } else if (level >= 2) {
        const WeaponFan::Grades g = WeaponFan::ladderGrades(level);
        fan.add(grade(g.centre), 0, 0);
        fan.addPairMinusFirst(grade(g.inner), -5, 10, sway(level == 2 ? kPiBy64 : kPiBy32));
        if (level >= 5) {
            fan.addPairMinusFirst(grade(g.middle), -10, 20, sway(kPiBy16));
        }
        // Brings the fan to seven bullets, one below its limit.
        if (level >= 20) {
            fan.addPairMinusFirst(grade(false), -15, 30, sway(k3PiBy32));
        }
    }
    return fan;
}

void WeaponFork::local_fire(const V3& at, float angle)
{
    const RegistrationLabel label(VYR_SITE);
    const int32_t level = powerLevel;
    fanAt(level, shotCounter).fireStraight<BulletFork>(*this, at, angle);
    ++shotCounter;
    const float pitch = WeaponFan::levelPitch(level);
    playSoundAt(FIND_RESOURCE(Sound, u"forkWeaponSound"), at, pitch, pitch);
}

void WeaponFork::netReplicate(Packet& packet)
{
    Weapon::netReplicate(packet);
    packet.doPackedInt(shotCounter);
}

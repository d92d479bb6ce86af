/*
 * Fires bursts of scattered kernels whose number, rate and heat cost follow the power level. The
 * fire body draws the burst from the role's random source, launches it, kicks the ship and then
 * shows the shot. Peers agree on the kernels only while they make the same draws at the same
 * level.
 */
#include "player/WeaponCorn.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/RegistrationLabel.h"
#include "base/SessionWorld.h"
#include "base/WeaponCalls.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "effects/ExplosionEmitter.h"
#include "effects/ExplosionPartEmitter.h"
#include "media/Sound.h"
#include "net/NetRole.h"
#include "player/BulletCornSmall.h"

VYR_REGISTER(WeaponCorn, Weapon);
GAME_REGISTER_OWN_CALL(RPCWeaponCornFire, WeaponCorn, RPCWeaponFire);
GAME_REGISTER_OWN_CALL(RPCWeaponCornSetPowerLevel, WeaponCorn, RPCWeaponSetPowerLevel);

// Integer division adds a kernel every three levels: 4 at level 0, 5 at 3, 6 from 6 to 19 and 7
// from 20, within the fan's limit of 8.
int32_t WeaponCorn::kernelsAt(int32_t level) { return level >= 20 ? 7 : std::min(level / 3 + 4, 6); }

WeaponFan WeaponCorn::burstAt(int32_t level, NetRandom& random)
{
    WeaponFan burst;
    for (int32_t i = 0; i < kernelsAt(level); ++i) {
        // The three draws must keep their order and number, or the kernels of this and later
        // bursts would differ between peers.
        const float stagger = random.getF(30) - 15;
        const float spread = random.getF(1);
        const auto side = static_cast<float>(2 * static_cast<int32_t>(random.getI(2)) - 1);
        // Cubing pulls the kernels towards the centre: a draw of 0.5 turns by 0.125 * pi/8 =
        // pi/64. The side factor is -1 or +1.
        burst.add(&WeaponFan::make<BulletCornSmall>, stagger, 0, side * spread * spread * spread * kPi / 8);
    }
    return burst;
}

void WeaponCorn::local_setPowerLevel(int32_t level)
{
    // The base call comes first because the values below are worked out from powerLevel. Level 5
    // gives an interval of 0.65, a press gap of 0.4875 and a heat cost of 0.2625; they stop
    // changing at level 10.
    Weapon::local_setPowerLevel(level);
    const float t = WeaponFan::levelFraction(powerLevel);
    shotInterval = 1.0f - 0.7f * t;
    pressGap = 0.75 * shotInterval;
    heatCost = 0.4f - 0.275f * t;
}

void WeaponCorn::local_fire(const V3& at, float angle)
{
    const RegistrationLabel label(VYR_SITE);
    PlayerInfo* owner = WeaponFan::ownerOf(*this);
    burstAt(powerLevel, THEROLE->random).fire(at, angle, [&](Bullet& kernel, const V3& from, float heading) {
        static_cast<BulletCornSmall&>(kernel).launch(owner, from, heading, 1500.0f);
    });
    WeaponFan::kickShip(*this, -32.0f, 1.0f);
    ++shotCounter;
    showShot(at, angle);
}

void WeaponCorn::showShot(const V3& at, float angle) const
{
    // The pitch offset rises from -0.5 at level 0 to 0.25 from level 10.
    const float pitch = -0.5f + 0.75f * WeaponFan::levelFraction(powerLevel);
    playSoundAt(FIND_RESOURCE(Sound, u"cornWeaponSound"), at, pitch, pitch);
    whereShown([&] {
        SessionWorld* world = SessionWorld::current();
        if (graphicsDetail() < 1 || !world) {
            return;
        }
        world->particleGroup->addChild(
            ExplosionEmitter::createSmokeAndExplosion(6, at.x, at.y, at.z, 10, 50, angle, kPi / 4, 0.25f, 0.5f, 0,
                                                      0xffe78a00, 0xfff0d5b4, nullptr, nullptr, nullptr, 2, 3));
        world->particleGroup->addChild(new ExplosionPartEmitter(findFrame(u"sparkB:0"), 7, at.x, at.y, at.z, angle,
                                                                kPi / 4, 10, 100, 0.5f, 1.0f, 8.0));
    });
}

void WeaponCorn::netReplicate(Packet& packet)
{
    Weapon::netReplicate(packet);
    packet.doPackedInt(shotCounter);
}

/*
 * Collects the bullets of one shot as offsets and turns, then creates, registers and launches them
 * in the order they were added. A weapon fills a fan and fires it from its own fire body. Beside
 * this stand the helpers weapons share for level scaling, muzzle points, flares and the kick on
 * the ship.
 */
#include "player/WeaponFan.h"

#include <algorithm>
#include <cmath>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "base/GameSounds.h"
#include "base/Weapon.h"
#include "base/ObjectRegistration.h"
#include "base/EffectSupport.h"
#include "effects/FlareEffect.h"
#include "player/BulletFast.h"
#include "player/PlayerObject.h"
#include "base/SessionWorld.h"
#include "base/PlayerInfo.h"

void WeaponFan::add(Make make, float forward, float side, float turn)
{
    // The array holds 8 shots, so a ninth fails the check instead of writing past the end.
    VYR_CHECK(count < kMaxShots);
    shots[static_cast<size_t>(count++)] = {make, forward, side, turn};
}

void WeaponFan::addPair(Make make, float forward, float side, float turn)
{
    add(make, forward, side, turn);
    add(make, forward, -side, -turn);
}

// The order within a pair matters because bullets are registered in the order they were added,
// which must be the same on every peer.
void WeaponFan::addPairMinusFirst(Make make, float forward, float side, float turn)
{
    add(make, forward, -side, -turn);
    add(make, forward, side, turn);
}

// Needs a current session world. The launch runs as the callback of the registration.
void WeaponFan::fire(const V3& at, float angle, const Launch& launch) const
{
    VyrBase* group = SessionWorld::current()->playerBulletGroup;
    for (int32_t i = 0; i < count; ++i) {
        const Shot& shot = shots[static_cast<size_t>(i)];
        const V3 from = muzzlePoint(at, angle, shot.forward, shot.side);
        addRegistered(group, shot.make(), [&](Bullet& bullet) { launch(bullet, from, angle + shot.turn); });
    }
}

PlayerInfo* WeaponFan::ownerOf(const Weapon& weapon) { return static_cast<PlayerInfo*>(weapon.playerOwner.get()); }

// Every shot in the fan must be a BulletFast, because the cast below is unchecked.
void WeaponFan::fireFast(Weapon& weapon, const V3& at, float angle, float speed) const
{
    PlayerInfo* owner = ownerOf(weapon);
    fire(at, angle, [&](Bullet& bullet, const V3& from, float heading) {
        static_cast<BulletFast&>(bullet).launch(owner, from, heading, speed);
    });
    kickShip(weapon, -8.0f);
}

void WeaponFan::addFourPoints(const Make (&grades)[3], int32_t level, int32_t topFrom, int32_t shot)
{
    const bool even = shot % 2 == 0;
    const float points[4][2] = {{10, even ? 8.0f : 12.0f},
                                {10, even ? -8.0f : -12.0f},
                                {-15, even ? 16.0f : 20.0f},
                                {-15, even ? -16.0f : -20.0f}};
    for (int32_t i = 0; i < 4; ++i) {
        // Grades move up point by point. At level 5 the first two points get grade 1 and the rest
        // 0; at level 8 the first gets grade 2 and the rest 1. Below level 4 the grade 1 test
        // never holds, so all four stay at 0.
        int32_t grade = 2;
        if (level < 8) {
            grade = i < level - 3 ? 1 : 0;
        } else if (level < topFrom) {
            grade = i < level - 7 ? 2 : 1;
        }
        add(grades[grade], points[i][0], points[i][1]);
    }
}

float WeaponFan::steppingCentre(int32_t shot)
{
    constexpr float kSides[4] = {2, 0, -2, 0};
    // The unsigned cast keeps the index within 0 to 3 even for a negative counter: -1 gives 3.
    return kSides[static_cast<uint32_t>(shot) % 4];
}

WeaponFan::Grades WeaponFan::ladderGrades(int32_t level)
{
    // The centre takes the strong grade at the even levels from 4, the inner pair from 7, the middle pair from 9;
    // from 10 all three are strong.
    if (level >= 10) {
        return {true, true, true};
    }
    // At level 8 the centre and inner pair are strong; at level 9 the centre falls back to plain
    // while both pairs are strong.
    return {level >= 4 && level % 2 == 0, level >= 7, level >= 9};
}

V3 WeaponFan::muzzlePoint(const V3& at, float angle, float forward, float side)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // A plain rotation that leaves z alone: at angle pi/2, forward 10 and side 5 land at (-5, +10)
    // from the firing position.
    return V3(at.x + forward * c - side * s, at.y + forward * s + side * c, at.z);
}

// Levels below 0 count as 0 and those above 10 as 10.
float WeaponFan::levelFraction(int32_t level) { return std::clamp(static_cast<float>(level) / 10.0f, 0.0f, 1.0f); }

float WeaponFan::levelPitch(int32_t level) { return -0.25f + 0.5f * levelFraction(level); }

void WeaponFan::showMuzzle(const std::u16string& sound, const V3& at, float pitch,
                           const std::function<VyrBase*()>& makeFlare)
{
    // The flare is made inside the block, so nothing is allocated where the game is not shown.
    whereShown([&] {
        playSoundAt(FIND_RESOURCE(Sound, sound), at, pitch, pitch);
        SessionWorld::current()->effectGroup->addChild(makeFlare());
    });
}

VyrBase* WeaponFan::flareAhead(const std::u16string& frame, const V3& at, float angle, uint32_t colour, float size)
{
    const V3 flare = muzzlePoint(at, angle, 10, 0);
    return new FlareEffect(findFrame(frame), flare.x, flare.y, flare.z, colour, size, 12.0);
}

void WeaponFan::kickShip(Weapon& weapon, float kick, float rate)
{
    // A weapon that a peer made without a player, or whose player has no ship, has nothing to push back.
    PlayerInfo* owner = ownerOf(weapon);
    if (PlayerObject* ship = PlayerObject::shipOf(owner)) {
        ship->kick(kick, rate);
    }
}

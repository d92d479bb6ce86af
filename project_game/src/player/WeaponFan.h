#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/V3.h"
#include "base/Weapon.h"

class Bullet;
class PlayerInfo;
class VyrBase;

// The bullets of one shot of a weapon: each of a class, leaving from a muzzle point given along (forward) and
// across (side) the firing direction, and flying at the firing angle plus its own turn. The muzzle point turns
// with the firing angle only; the turn changes only the flight.
class WeaponFan {
public:
    using Make = Bullet* (*)();
    // Launches a new, registered bullet from the point at the angle (its class's launch call).
    using Launch = std::function<void(Bullet& bullet, const V3& at, float angle)>;

    struct Shot {
        Make make = nullptr;
        float forward = 0;
        float side = 0;
        float turn = 0;
    };
    static constexpr int32_t kMaxShots = 8;

    // Plain (false) or strong (true) grades of the centre, inner pair and middle pair of the ladder the ion and
    // fork guns share from level 2: a centre with an inner pair, a middle pair from level 5.
    struct Grades {
        bool centre = false;
        bool inner = false;
        bool middle = false;
    };
    static Grades ladderGrades(int32_t level);

    template <class T>
    static Bullet* make()
    {
        return new T;
    }

    void add(Make make, float forward, float side, float turn = 0);
    // Two shots mirrored across the firing direction, the one on the +side (turned by +turn) first.
    void addPair(Make make, float forward, float side, float turn = 0);
    // The same pair with the -side shot first.
    void addPairMinusFirst(Make make, float forward, float side, float turn = 0);

    // Inside the weapon's fire body, which runs on every peer: each shot in order becomes a bullet in the
    // controller's player bullet group, under the same id on every peer.
    void fire(const V3& at, float angle, const Launch& launch) const;

    // The weapon's player; none for a weapon a peer made without one (its shots then belong to no player).
    static PlayerInfo* ownerOf(const Weapon& weapon);
    // The shot of the fast guns: the fan's fast bullets at the speed, owned by the weapon's player, then the ship
    // kicked back by 8.
    void fireFast(Weapon& weapon, const V3& at, float angle, float speed) const;
    // The shot of the guns of straight bullets of the class T: the fan, then the ship kicked back by 16.
    template <class T>
    void fireStraight(Weapon& weapon, const V3& at, float angle) const
    {
        PlayerInfo* owner = ownerOf(weapon);
        fire(at, angle,
             [&](Bullet& bullet, const V3& from, float heading) { static_cast<T&>(bullet).launch(owner, from, heading); });
        kickShip(weapon, -16.0f);
    }

    // The four points of the gatling and the machine gun: the front pair (10, +-s), then the rear pair
    // (-15, +-r), each + side first; s = 8 and r = 16 on even shots, 12 and 20 on odd ones. From level 3 the first
    // L - 3 points carry grade 1, from 8 the first L - 7 grade 2, and from `topFrom` all four grade 2.
    void addFourPoints(const Make (&grades)[3], int32_t level, int32_t topFrom, int32_t shot);
    // The side offset of a centre point that steps 2, 0, -2, 0 over four shots.
    static float steppingCentre(int32_t shot);

    // The muzzle point of the offset turned with the firing angle.
    static V3 muzzlePoint(const V3& at, float angle, float forward, float side);
    // The pitch offset of the weapons whose sound rises from 0.75 at level 0 to 1.25 from level 10.
    static float levelPitch(int32_t level);
    // clamp(level / 10, 0, 1).
    static float levelFraction(int32_t level);
    // The end of every shot: the owner's ship kicked back by `kick`, returning at `rate`.
    static void kickShip(Weapon& weapon, float kick, float rate = 4.0f);
    // Where the game is shown: the firing sound (a required resource) at the pitch offset, and the muzzle flare
    // made by `makeFlare` in the controller's effect group.
    static void showMuzzle(const std::u16string& sound, const V3& at, float pitch,
                           const std::function<VyrBase*()>& makeFlare);
    // A muzzle flare of the frame 10 units ahead of the firing position.
    static VyrBase* flareAhead(const std::u16string& frame, const V3& at, float angle, uint32_t colour, float size);

    std::array<Shot, kMaxShots> shots{};
    int32_t count = 0;
};

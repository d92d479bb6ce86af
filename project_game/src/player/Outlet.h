#pragma once
#include "base/Bullet.h"

class CollisionCircle;
class PlayerObject;

// The base of the emitters that beam, laser and uzi weapons hold as their children: a bullet fixed to the
// owner's ship that never moves by itself, is never removed by a hit and counts no shot when it is made. Its
// position is an offset in the ship's own space, its heading the ship's plus `angleOffset`; the weapon asks it
// to aim, test and damage on the server at every shot, and the damage goes through the collision call at the
// exact hit point.
class Outlet : public Bullet {
    VYR_CLASS(Outlet)
public:
    Outlet();

    // Children first, then the heading follows the ship.
    void tick(double time, double dt) override;
    // After the object's fields: the angle offset.
    void netReplicate(Packet& packet) override;

    float angleOffset = 0;

protected:
    // The nearest circle a ray enters, where, and the direction from the circle's centre to the entry.
    struct RayHit {
        CollisionCircle* circle = nullptr;
        float distance = 0;
        float angle = 0;
    };

    // The ship of the owning player; none for an outlet without a player or a ship.
    PlayerObject* ship() const;
    // Heading and direction follow the ship's heading plus the angle offset; whether there is a ship.
    bool followShip();
    // The world point of the outlet's offset on the ship (the ship is there: see followShip).
    V3 muzzle() const;
    // The set-up every outlet shares: the owner (no shot counted), the offset on the ship and the angle offset;
    // the heading follows the ship.
    void placeOnShip(PlayerInfo* owner, const V3& at, float angle);
    // Server: the strictly nearest entry of the ray of the half width into a hittable enemy circle, within the
    // length (on equal distances the earlier circle of the list); a hit deals the damage at the entry point.
    // The shot counts, hit or miss.
    RayHit server_fireRay(const V3& from, float angle, float length, float halfWidth);
};

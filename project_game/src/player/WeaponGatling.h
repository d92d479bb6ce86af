#pragma once
#include "base/Weapon.h"
#include "player/WeaponFan.h"

// The gatling gun: fast slugs from muzzle points that alternate from shot to shot; each level swaps one more
// point to the next grade or adds a point.
class WeaponGatling : public Weapon {
    VYR_CLASS(WeaponGatling)
public:
    static constexpr float kLaunchSpeed = 1000.0f;

    WeaponGatling();

    void local_fire(const V3& at, float angle) override;
    void netReplicate(Packet& packet) override;

    // The bullets of the shot with that count at the level (none below 0).
    static WeaponFan fanAt(int32_t level, int32_t shot);

    int32_t shotCounter = 0;
};

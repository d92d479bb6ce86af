#pragma once
#include "base/Weapon.h"
#include "player/WeaponFan.h"

// The machine gun: the fastest slugs, from muzzle points that alternate from shot to shot; each level swaps one
// more point to the next grade or adds a point, and its rate of fire and heat cost follow the level.
class WeaponMachineGun : public Weapon {
    VYR_CLASS(WeaponMachineGun)
public:
    static constexpr float kLaunchSpeed = 3000.0f;

    WeaponMachineGun();

    void local_fire(const V3& at, float angle) override;
    void local_setPowerLevel(int32_t level) override;
    void netReplicate(Packet& packet) override;

    // The bullets of the shot with that count at the level (none below 0).
    static WeaponFan fanAt(int32_t level, int32_t shot);

    int32_t shotCounter = 0;
};

#pragma once
#include "base/Weapon.h"
#include "player/WeaponFan.h"

// The fork gun: a fan of fork bullets whose side pairs sway open and shut from shot to shot (parallel, one
// spread, two spreads, one spread), counted by the shots this weapon object has fired.
class WeaponFork : public Weapon {
    VYR_CLASS(WeaponFork)
public:
    WeaponFork();

    void local_fire(const V3& at, float angle) override;
    void netReplicate(Packet& packet) override;

    // The bullets of the shot with that count at the level (none below 0).
    static WeaponFan fanAt(int32_t level, int32_t shot);

    int32_t shotCounter = 0;
};

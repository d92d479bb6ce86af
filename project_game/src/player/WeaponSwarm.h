#pragma once
#include <cstdint>

#include "base/Weapon.h"

class BulletSwarm;
class NetRandom;

// The swarm launcher: four missiles a shot in a row across the ship's tail, each flying a path with random
// sideways wiggles laid out at launch (from the shared random source, so every peer lays the same); stronger
// missiles from level 20, and a rate of fire that rises steeply with the level.
class WeaponSwarm : public Weapon {
    VYR_CLASS(WeaponSwarm)
public:
    static constexpr int32_t kMissiles = 4;

    WeaponSwarm() { type = SWARM; }

    void local_fire(const V3& at, float angle) override;
    void local_setPowerLevel(int32_t level) override;
    // After the weapon's fields, the fire interval and the first-shot gap as 32-bit floats.
    void netReplicate(Packet& packet) override;

    // The missile's four waypoints, 200 units apart with a random wiggle of up to 100 across (three draws).
    static void layPath(BulletSwarm& missile, NetRandom& random);
};

#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;
class GroupDelay;
class GroupSpawner;

// A row of six portals comes down into the top of the view; each drops a column of enemies in bursts, in an
// order drawn for the wave, and the enemies fall straight through the view.
class WaveSpawnerRow : public Wave {
    VYR_CLASS(WaveSpawnerRow)
public:
    static constexpr int32_t kPortals = 6;
    static constexpr int32_t kMembersPerPortal = 16;

    WaveSpawnerRow();
    void local_createWave() override;

private:
    static void fillPortal(GroupSpawner& portal, float x, float h);
    static Enemy* makeMember(int32_t j);
};

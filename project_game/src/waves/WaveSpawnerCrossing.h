#pragma once
#include <cstdint>

#include "waves/Wave.h"

class GroupDelay;

// Sixteen portals cross the view one after another on drawn straight lines, each leaving behind chicks and
// shelled pilots where it lets them out.
class WaveSpawnerCrossing : public Wave {
    VYR_CLASS(WaveSpawnerCrossing)
public:
    static constexpr int32_t kPortals = 16;

    WaveSpawnerCrossing();
    void local_showIntro() override;
    void local_createWave() override;

private:
    void buildPortal(GroupDelay& root, float h, int32_t k) const;
};

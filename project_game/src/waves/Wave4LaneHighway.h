#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Enemy;

// Four lanes race from the left edge to the right at four speeds, all swaying together on a small figure eight:
// shelled chick saucers on top, then pilots, chickens and, lowest and fastest, chicks.
class Wave4LaneHighway : public Wave {
    VYR_CLASS(Wave4LaneHighway)
public:
    static constexpr int32_t kLanes = 4;

    Wave4LaneHighway();
    void local_createWave() override;

private:
    // Member m of lane L.
    static Enemy* makeMember(int32_t lane, int32_t m);
};

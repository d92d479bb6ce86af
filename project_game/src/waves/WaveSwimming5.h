#pragma once
#include <cstdint>

#include "waves/Wave.h"

class GroupDelay;

// Ten schools of random size that swim across the screen one after another on zigzag paths, alternately from
// the right and from the left, each school a grid that bends with its path; chicks on its first and last
// columns, chickens between.
class WaveSwimming5 : public Wave {
    VYR_CLASS(WaveSwimming5)
public:
    static constexpr int32_t kSchools = 10;

    WaveSwimming5();
    void local_createWave() override;

private:
    static void buildSchool(GroupDelay& root, float w, float h, int32_t school);
};

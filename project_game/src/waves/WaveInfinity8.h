#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Formation;
class GroupFirstN;

// Two formations of 48 places fly in from above, one after the other, and sway along a figure eight lying on
// its side around the middle of the screen; the second has walls of barriers on its outer rows that go with
// its last enemy.
class WaveInfinity8 : public Wave {
    VYR_CLASS(WaveInfinity8)
public:
    static constexpr int32_t kColumns = 12;
    static constexpr int32_t kRows = 4;

    WaveInfinity8();
    void local_showIntro() override;
    void local_createWave() override;

private:
    static void buildFormation(Formation& formation, GroupFirstN& root, int32_t pass);
};

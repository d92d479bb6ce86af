#pragma once
#include <cstdint>

#include "waves/Wave.h"

class EnemyGroup;
class Formation;

// Groups of three, four and five units, one group at a time: a saucer at the top of the view and a barrier
// sphere below it, joined by an electric fence that flashes on and off, drift sideways at random. Shooting a
// saucer takes its sphere and fence with it.
class WaveVerticalFences : public Wave {
    VYR_CLASS(WaveVerticalFences)
public:
    static constexpr int32_t kFirstGroupUnits = 3;
    static constexpr int32_t kGroups = 3;
    // The first fence of a group switches on after this long, each next one half a second later.
    static constexpr double kFirstSwitchOn = 2.0;
    static constexpr double kSwitchOnStep = 0.5;
    static constexpr double kFenceOn = 1.0;
    static constexpr double kFenceOff = 4.0;

    WaveVerticalFences();
    void local_createWave() override;

private:
    static void buildUnit(const Formation& formation, EnemyGroup& group, int32_t unit);
};

#pragma once
#include <cstdint>

#include "waves/Wave.h"

class EnemyDummy;
class Formation;

// Three grids of twenty enemies and eight barriers hang from one invisible anchor that brings them down from
// above the screen; then the grids stroke down and up one after another, three seconds apart, like the pistons
// of an engine. Seen from further out.
class Wave3DescendingGroups : public Wave {
    VYR_CLASS(Wave3DescendingGroups)
public:
    static constexpr float kZoom = 1.25f;

    Wave3DescendingGroups();
    void local_showIntro() override;
    void local_createWave() override;

private:
    static void buildGrid(Formation& formation, EnemyDummy& anchor, int32_t index);
};

#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Formation;
class GroupFirstN;
class HelperPath;

// Eight arcs of enemies, each wider than the one before, stacked at most four at a time on a column in the
// upper half of the screen; when an arc is gone the ones above it move down and the next arc comes in from the
// top. Chicks on the even arcs, chickens on the odd ones.
class WaveAmphitheatre : public Wave {
    VYR_CLASS(WaveAmphitheatre)
public:
    static constexpr int32_t kArcs = 8;

    WaveAmphitheatre();
    void local_createWave() override;

    // The radius of arc `arc` on a screen of visible height `h`, and the number of its enemies.
    static float arcRadius(int32_t arc, float h);
    static int32_t arcCount(float radius);

private:
    static void buildArc(Formation& formation, GroupFirstN& root, HelperPath& column, int32_t arc);
};

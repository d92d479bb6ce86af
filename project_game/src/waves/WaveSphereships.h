#pragma once
#include <cstdint>

#include "waves/Wave.h"

class GroupDelay;

// Ten armoured sphere ships come in from above at drawn places, one after another; each makes three random hops
// over the upper part of the view and then dives out below it, where it is removed.
class WaveSphereships : public Wave {
    VYR_CLASS(WaveSphereships)
public:
    static constexpr int32_t kShips = 10;

    WaveSphereships();
    void local_createWave() override;

private:
    static void buildShip(GroupDelay& root, float w, float h);
};

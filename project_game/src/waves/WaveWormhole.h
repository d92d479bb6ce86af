#pragma once
#include <cstdint>

#include "waves/Wave.h"

// A ring of enemies spinning slowly around a wandering centre: each flies in from the edge of the view
// opposite its place on the ring, crosses the middle and settles on its knot. Barriers make the ring's inner
// edge.
class WaveWormhole : public Wave {
    VYR_CLASS(WaveWormhole)
public:
    static constexpr int32_t kRingColumns = 31;
    static constexpr int32_t kRingRows = 4;

    WaveWormhole();
    void local_showIntro() override;
    void local_createWave() override;
};

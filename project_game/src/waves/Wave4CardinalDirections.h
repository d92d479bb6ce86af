#pragma once
#include <cstdint>

#include "waves/Wave.h"

// Four formations, one from each side of the screen in turn (top, left, bottom, right): each drops onto a grid a
// quarter of the way in from its side, and the next comes only once the last object of the one before has gone.
// The starfield turns to the side the formation comes from.
class Wave4CardinalDirections : public Wave {
    VYR_CLASS(Wave4CardinalDirections)
public:
    // The states: one per direction, then the end.
    static constexpr int32_t kFirstDirection = 1;
    static constexpr int32_t kDone = 5;

    Wave4CardinalDirections();
    void tick(double time, double dt) override;
    bool isFinished() override;
    // The wave's fields, then its phase (state, pending state, time in state), so a player who joins during
    // the wave is in the same phase.
    void netReplicate(Packet& packet) override;
    void local_createWave() override;
    void local_onStateChange() override;

private:
    void buildDirection(int32_t direction);
};

#pragma once
#include <cstdint>

#include "waves/Wave.h"

class Formation;
class GroupDelay;

// Ten small 3 x 3 squares drop in one after another at places drawn for each, hold for a second and fly off
// sideways, taking their survivors with them.
class Wave3x3Squares : public Wave {
    VYR_CLASS(Wave3x3Squares)
public:
    static constexpr int32_t kSquares = 10;

    Wave3x3Squares();
    void local_createWave() override;

private:
    static void buildSquare(GroupDelay& root, float w, float h, int32_t square);
};

#pragma once
#include "enemies/BossIce.h"

class GroupDelay;

// The ice boss's fight: its cubes fly in at its home, 7 s later it fans eight lightning bolts onto that home,
// then it keeps moving to random points on the left of the view, running after each move the next of a curtain
// of falling lightning, a stream of ice rocks and a stream of frozen chicks.
class BossIceA : public BossIce {
    VYR_CLASS(BossIceA)
public:
    enum Pattern : int32_t {
        PATTERN_LIGHTNING_FAN = 0,
        PATTERN_CURTAIN = 1,
        PATTERN_ICE_ROCKS = 2,
        PATTERN_CHICKS = 3
    };
    enum State : int32_t { STATE_MOVE = 1, STATE_FAN = 2, STATE_CURTAIN = 3, STATE_ROCKS = 4, STATE_CHICKS = 5 };

    BossIceA();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_construct() override;
    void local_attack(const V3& from, int32_t parameter) override;

    // Where the boss starts, and where the fan of lightning ends.
    V3 homePosition;
    // Which attack follows the next move (server only).
    int32_t attackCycle = 0;

private:
    // Attacks with the pattern and moves again after the seconds.
    void attackThenMove(int32_t pattern, double seconds);
    // A group of the boss's that releases one member at once, then one every `spacing` seconds.
    GroupDelay* stream(double spacing);
    void lightningFan();
    void lightningCurtain();
    void iceRocks();
    void frozenChicks();
};

#pragma once
#include "waves/WaveBoss.h"

// The tenth planet's last wave: the crab boss, seen from a little further out, with a third intro line.
class WaveBossCrabV2 : public WaveBoss {
    VYR_CLASS(WaveBossCrabV2)
public:
    static constexpr float kZoom = 1.25f;

    WaveBossCrabV2();
    void local_showIntro() override;
    void local_createWave() override;
};

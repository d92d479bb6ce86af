#pragma once
#include "waves/WaveBoss.h"

// The ninth planet's last wave: the special-forces and the special-needs boss together, each in its tougher
// variant and each running its own fight, seen from further out.
class WaveBossSpecialBoth : public WaveBoss {
    VYR_CLASS(WaveBossSpecialBoth)
public:
    static constexpr float kZoom = 1.5f;

    WaveBossSpecialBoth();
    void local_showIntro() override;
    void local_createWave() override;
};

#pragma once
#include "waves/WaveBoss.h"

// The fifth planet's last wave: the emperor hen, seen from a little further out, with a danger banner below
// the middle of the view where it will rise.
class WaveBossHenperor : public WaveBoss {
    VYR_CLASS(WaveBossHenperor)
public:
    static constexpr float kZoom = 1.25f;

    WaveBossHenperor();
    void local_showIntro() override;
    void local_createWave() override;
};

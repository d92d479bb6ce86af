#pragma once
#include "waves/WaveBoss.h"

// The third planet's last wave: the special-needs boss alone, to the boss music.
class WaveBossSpecialNeeds : public WaveBoss {
    VYR_CLASS(WaveBossSpecialNeeds)
public:
    WaveBossSpecialNeeds();
    void local_createWave() override;
};

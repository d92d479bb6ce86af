#pragma once
#include "waves/WaveBoss.h"

// The second planet's last wave: the special-forces boss alone, to the boss music.
class WaveBossSpecialForces : public WaveBoss {
    VYR_CLASS(WaveBossSpecialForces)
public:
    WaveBossSpecialForces();
    void local_createWave() override;
};

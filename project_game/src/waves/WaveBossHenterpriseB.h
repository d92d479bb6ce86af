#pragma once
#include "waves/WaveBossHenterprise.h"

// The second meeting with the ship boss, which enters from the left: the starfield flows towards the left.
class WaveBossHenterpriseB : public WaveBossHenterprise {
    VYR_CLASS(WaveBossHenterpriseB)
public:
    WaveBossHenterpriseB();
    void local_showIntro() override;
    void local_createWave() override;
};

#pragma once
#include "waves/WaveBossHenterprise.h"

// The campaign's last wave: the final meeting with the ship boss.
class WaveBossHenterpriseC : public WaveBossHenterprise {
    VYR_CLASS(WaveBossHenterpriseC)
public:
    WaveBossHenterpriseC();
    void local_createWave() override;
};

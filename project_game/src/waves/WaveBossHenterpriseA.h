#pragma once
#include "waves/WaveBossHenterprise.h"

// The first planet's last wave: the first meeting with the ship boss.
class WaveBossHenterpriseA : public WaveBossHenterprise {
    VYR_CLASS(WaveBossHenterpriseA)
public:
    WaveBossHenterpriseA();
    void local_createWave() override;
};

#include "waves/WaveBossHenterpriseB.h"

#include "core/MathConstants.h"
#include "enemies/BossHenterpriseB.h"
#include "language/TextIds.h"

VYR_REGISTER(WaveBossHenterpriseB, Wave);

WaveBossHenterpriseB::WaveBossHenterpriseB() { titleTextId = TXT_WAVEBOSSHENTERPRISEB; }

void WaveBossHenterpriseB::local_showIntro()
{
    WaveBossHenterprise::local_showIntro();
    starfieldDirection = kPi;
}

void WaveBossHenterpriseB::local_createWave() { spawnBoss<BossHenterpriseB>(); }

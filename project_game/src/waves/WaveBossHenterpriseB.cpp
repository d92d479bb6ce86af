#include "waves/WaveBossHenterpriseB.h"

#include "core/MathConstants.h"
#include "enemies/BossHenterpriseB.h"
#include "language/TextIds.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBossHenterpriseB, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBossHenterpriseBShowIntro, WaveBossHenterpriseB, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveBossHenterpriseBCreateWave, WaveBossHenterpriseB, RPCWaveCreateWave);

WaveBossHenterpriseB::WaveBossHenterpriseB() { titleTextId = TXT_WAVEBOSSHENTERPRISEB; }

void WaveBossHenterpriseB::local_showIntro()
{
    WaveBossHenterprise::local_showIntro();
    starfieldDirection = kPi;
}

void WaveBossHenterpriseB::local_createWave() { spawnBoss<BossHenterpriseB>(); }

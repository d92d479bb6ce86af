#include "waves/WaveBossHenterpriseC.h"

#include "enemies/BossHenterpriseC.h"
#include "language/TextIds.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBossHenterpriseC, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBossHenterpriseCShowIntro, WaveBossHenterpriseC, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveBossHenterpriseCCreateWave, WaveBossHenterpriseC, RPCWaveCreateWave);

WaveBossHenterpriseC::WaveBossHenterpriseC() { titleTextId = TXT_WAVEBOSSHENTERPRISEC; }

void WaveBossHenterpriseC::local_createWave() { spawnBoss<BossHenterpriseC>(); }

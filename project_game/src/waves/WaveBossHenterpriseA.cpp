#include "waves/WaveBossHenterpriseA.h"

#include "enemies/BossHenterpriseA.h"
#include "language/TextIds.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBossHenterpriseA, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBossHenterpriseAShowIntro, WaveBossHenterpriseA, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveBossHenterpriseACreateWave, WaveBossHenterpriseA, RPCWaveCreateWave);

WaveBossHenterpriseA::WaveBossHenterpriseA() { titleTextId = TXT_WAVEBOSSHENTERPRISEA; }

void WaveBossHenterpriseA::local_createWave() { spawnBoss<BossHenterpriseA>(); }

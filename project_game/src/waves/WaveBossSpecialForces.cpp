#include "waves/WaveBossSpecialForces.h"

#include "enemies/BossSpecialForcesA.h"
#include "language/TextIds.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBossSpecialForces, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBossSpecialForcesShowIntro, WaveBossSpecialForces, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveBossSpecialForcesCreateWave, WaveBossSpecialForces, RPCWaveCreateWave);

WaveBossSpecialForces::WaveBossSpecialForces() { titleTextId = TXT_WAVEBOSSSPECIALFORCES; }

void WaveBossSpecialForces::local_createWave() { spawnBoss<BossSpecialForcesA>(); }

#include "waves/WaveBossSpecialForces.h"

#include "enemies/BossSpecialForcesA.h"
#include "language/TextIds.h"

VYR_REGISTER(WaveBossSpecialForces, Wave);

WaveBossSpecialForces::WaveBossSpecialForces() { titleTextId = TXT_WAVEBOSSSPECIALFORCES; }

void WaveBossSpecialForces::local_createWave() { spawnBoss<BossSpecialForcesA>(); }

#include "waves/WaveBossHenterpriseC.h"

#include "enemies/BossHenterpriseC.h"
#include "language/TextIds.h"

VYR_REGISTER(WaveBossHenterpriseC, Wave);

WaveBossHenterpriseC::WaveBossHenterpriseC() { titleTextId = TXT_WAVEBOSSHENTERPRISEC; }

void WaveBossHenterpriseC::local_createWave() { spawnBoss<BossHenterpriseC>(); }

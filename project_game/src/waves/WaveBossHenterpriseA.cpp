#include "waves/WaveBossHenterpriseA.h"

#include "enemies/BossHenterpriseA.h"
#include "language/TextIds.h"

VYR_REGISTER(WaveBossHenterpriseA, Wave);

WaveBossHenterpriseA::WaveBossHenterpriseA() { titleTextId = TXT_WAVEBOSSHENTERPRISEA; }

void WaveBossHenterpriseA::local_createWave() { spawnBoss<BossHenterpriseA>(); }

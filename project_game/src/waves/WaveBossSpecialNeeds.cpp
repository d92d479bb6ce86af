#include "waves/WaveBossSpecialNeeds.h"

#include "enemies/BossSpecialNeedsA.h"
#include "language/TextIds.h"

VYR_REGISTER(WaveBossSpecialNeeds, Wave);

WaveBossSpecialNeeds::WaveBossSpecialNeeds() { titleTextId = TXT_WAVEBOSSSPECIALNEEDS; }

void WaveBossSpecialNeeds::local_createWave() { spawnBoss<BossSpecialNeedsA>(); }

#include "waves/WaveBossSpecialNeeds.h"

#include "enemies/BossSpecialNeedsA.h"
#include "language/TextIds.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBossSpecialNeeds, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBossSpecialNeedsShowIntro, WaveBossSpecialNeeds, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveBossSpecialNeedsCreateWave, WaveBossSpecialNeeds, RPCWaveCreateWave);

WaveBossSpecialNeeds::WaveBossSpecialNeeds() { titleTextId = TXT_WAVEBOSSSPECIALNEEDS; }

void WaveBossSpecialNeeds::local_createWave() { spawnBoss<BossSpecialNeedsA>(); }

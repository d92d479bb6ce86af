#include "waves/WaveBossSpecialBoth.h"

#include "enemies/BossSpecialForcesBoth.h"
#include "enemies/BossSpecialNeedsBoth.h"
#include "language/TextIds.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBossSpecialBoth, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBossSpecialBothShowIntro, WaveBossSpecialBoth, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveBossSpecialBothCreateWave, WaveBossSpecialBoth, RPCWaveCreateWave);

WaveBossSpecialBoth::WaveBossSpecialBoth() { titleTextId = TXT_WAVEBOSSSPECIALBOTH; }

void WaveBossSpecialBoth::local_showIntro()
{
    WaveBoss::local_showIntro();
    zoom = kZoom;
}

void WaveBossSpecialBoth::local_createWave()
{
    // In this order, so the two bosses take the same ids on every peer.
    spawnBoss<BossSpecialForcesBoth>();
    spawnBoss<BossSpecialNeedsBoth>();
}

#include "waves/WaveBossCrabV2.h"

#include "enemies/BossCrab5A.h"
#include "language/TextIds.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBossCrabV2, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBossCrabV2ShowIntro, WaveBossCrabV2, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveBossCrabV2CreateWave, WaveBossCrabV2, RPCWaveCreateWave);

WaveBossCrabV2::WaveBossCrabV2()
{
    titleTextId = TXT_WAVEBOSSCRABV2A;
    subtitleTextId = TXT_WAVEBOSSCRABV2B;
}

void WaveBossCrabV2::local_showIntro()
{
    WaveBoss::local_showIntro();
    zoom = kZoom;
}

void WaveBossCrabV2::local_createWave() { spawnBoss<BossCrab5A>(); }

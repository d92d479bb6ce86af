#include "waves/WaveBossHenperor.h"

#include "base/SessionWorld.h"
#include "enemies/BossHenperorA.h"
#include "language/TextIds.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBossHenperor, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBossHenperorShowIntro, WaveBossHenperor, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveBossHenperorCreateWave, WaveBossHenperor, RPCWaveCreateWave);

namespace {
constexpr float kHenperorBannerDrop = 0.35f;
constexpr float kHenperorBannerLength = 200;
}

WaveBossHenperor::WaveBossHenperor() { titleTextId = TXT_WAVEBOSSHENPEROR; }

void WaveBossHenperor::local_showIntro()
{
    WaveBoss::local_showIntro();
    zoom = kZoom;
    showBanner(V3(0, -kHenperorBannerDrop * displayHeight() * zoom, 0), kHenperorBannerLength, false);
}

void WaveBossHenperor::local_createWave() { spawnBoss<BossHenperorA>(); }

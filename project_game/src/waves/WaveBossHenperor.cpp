#include "waves/WaveBossHenperor.h"

#include "base/SessionWorld.h"
#include "enemies/BossHenperorA.h"
#include "language/TextIds.h"

VYR_REGISTER(WaveBossHenperor, WaveBoss);

namespace {
constexpr float kHenperorBannerDrop = 0.35f;
constexpr float kHenperorBannerLength = 200;
}

WaveBossHenperor::WaveBossHenperor() { titleTextId = TXT_WAVEBOSSHENPEROR; }

void WaveBossHenperor::local_showIntro()
{
    WaveBoss::local_showIntro();
    zoom = kZoom;
    // The screen's height: the visible height without the zoom in force.
    const SessionWorld& gc = controller();
    const WorldRect r = gc.getVisibleRect();
    const float screenHeight = (r.top - r.bottom) / (gc.zoomFactor != 0 ? gc.zoomFactor : 1.0f);
    showBanner(V3(0, -kHenperorBannerDrop * screenHeight * zoom, 0), kHenperorBannerLength, false);
}

void WaveBossHenperor::local_createWave() { spawnBoss<BossHenperorA>(); }

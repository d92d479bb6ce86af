#include "waves/WaveBossHenterprise.h"

VYR_REGISTER_ABSTRACT(WaveBossHenterprise, WaveBoss);

void WaveBossHenterprise::local_showIntro()
{
    music = kVillainMusic;
    WaveBoss::local_showIntro();
    zoom = kZoom;
}

#include "waves/WaveBossHenterprise.h"

void WaveBossHenterprise::local_showIntro()
{
    music = kVillainMusic;
    WaveBoss::local_showIntro();
    zoom = kZoom;
}

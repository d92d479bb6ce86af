#include "waves/WaveBoss.h"

void WaveBoss::local_showIntro()
{
    bossWave = true;
    Wave::local_showIntro();
}

#include "waves/WaveBoss.h"

void WaveBoss::local_showIntro()
{
    isBossWave = true;
    Wave::local_showIntro();
}

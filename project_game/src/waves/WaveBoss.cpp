#include "waves/WaveBoss.h"

VYR_REGISTER_ABSTRACT(WaveBoss, Wave);

void WaveBoss::local_showIntro()
{
    isBossWave = true;
    Wave::local_showIntro();
}

#include "waves/WaveVariantZoom.h"

VYR_REGISTER_ABSTRACT(WaveVariantZoom, Wave);

void WaveVariantZoom::local_showIntro()
{
    Wave::local_showIntro();
    zoom = variant == 0 ? 1.0f : kSecondUseZoom;
}

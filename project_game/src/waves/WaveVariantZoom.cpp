/*
 * Sets the zoom once the base intro has run; each variant other than 0 gets the second-use zoom.
 */
#include "waves/WaveVariantZoom.h"

void WaveVariantZoom::local_showIntro()
{
    Wave::local_showIntro();
    zoom = variant == 0 ? 1.0f : kSecondUseZoom;
}

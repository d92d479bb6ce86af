/*
 * Falls back to a factor of 1 while no engine exists.
 */
#include "media/PixelFactor.h"

#include "core/Vyr.h"

int32_t pixelFactor() { return vyr && vyr->hq2x > 1 ? vyr->hq2x : 1; }

bool doubledResolution() { return pixelFactor() > 1; }

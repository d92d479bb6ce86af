/*
 * Registers OutletLaserVariantC as a class derived from OutletLaser.
 */
#include "player/OutletLaserVariantC.h"

VYR_REGISTER(OutletLaserVariantC, OutletLaser);

/*
 * Registers OutletLaserVariantA as a class derived from OutletLaser.
 */
#include "player/OutletLaserVariantA.h"

VYR_REGISTER(OutletLaserVariantA, OutletLaser);

/*
 * Registers OutletLaserVariantB as a class derived from OutletLaser.
 */
#include "player/OutletLaserVariantB.h"

VYR_REGISTER(OutletLaserVariantB, OutletLaser);

/*
 * Registers the higher-grade ion bullet as a child of BulletIon.
 */
#include "player/BulletIon1.h"

VYR_REGISTER(BulletIon1, BulletIon);

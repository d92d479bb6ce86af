/*
 * Registers the top-grade machine-gun bullet as a child of BulletMachineGun.
 */
#include "player/BulletMachineGun2.h"

VYR_REGISTER(BulletMachineGun2, BulletMachineGun);

/*
 * Registers the lowest-grade machine-gun bullet as a child of BulletMachineGun.
 */
#include "player/BulletMachineGun0.h"

VYR_REGISTER(BulletMachineGun0, BulletMachineGun);

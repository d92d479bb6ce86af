/*
 * Registers the middle-grade machine-gun bullet as a child of BulletMachineGun.
 */
#include "player/BulletMachineGun1.h"

VYR_REGISTER(BulletMachineGun1, BulletMachineGun);

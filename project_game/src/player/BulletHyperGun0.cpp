/*
 * Registers the lower-grade hyper-gun bullet as a child of BulletHyperGun.
 */
#include "player/BulletHyperGun0.h"

VYR_REGISTER(BulletHyperGun0, BulletHyperGun);

/*
 * Registers the higher-grade hyper-gun bullet as a child of BulletHyperGun.
 */
#include "player/BulletHyperGun1.h"

VYR_REGISTER(BulletHyperGun1, BulletHyperGun);

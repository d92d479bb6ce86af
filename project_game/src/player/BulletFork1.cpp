/*
 * Registers the higher-grade fork bullet as a child of BulletFork.
 */
#include "player/BulletFork1.h"

VYR_REGISTER(BulletFork1, BulletFork);

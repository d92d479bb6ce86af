/*
 * Registers BulletSwarm0 as a class derived from BulletSwarm.
 */
#include "player/BulletSwarm0.h"

VYR_REGISTER(BulletSwarm0, BulletSwarm);

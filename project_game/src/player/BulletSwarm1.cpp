/*
 * Registers BulletSwarm1 as a class derived from BulletSwarm.
 */
#include "player/BulletSwarm1.h"

VYR_REGISTER(BulletSwarm1, BulletSwarm);

/*
 * Registers this single-layer bolt class directly under BulletBolt.
 */
#include "enemies/BulletBolt5.h"

VYR_REGISTER(BulletBolt5, BulletBolt);

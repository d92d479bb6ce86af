/*
 * Registers this single-layer bolt class directly under BulletBolt.
 */
#include "enemies/BulletBolt4.h"

VYR_REGISTER(BulletBolt4, BulletBolt);

/*
 * Registers this single-layer bolt class directly under BulletBolt.
 */
#include "enemies/BulletBolt3.h"

VYR_REGISTER(BulletBolt3, BulletBolt);

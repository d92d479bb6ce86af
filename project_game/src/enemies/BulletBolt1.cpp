/*
 * Registers the first two-layer bolt class under BulletBoltLayered.
 */
#include "enemies/BulletBolt1.h"

VYR_REGISTER(BulletBolt1, BulletBoltLayered);

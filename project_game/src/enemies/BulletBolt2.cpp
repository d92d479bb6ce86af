/*
 * Registers the second two-layer bolt class under BulletBoltLayered.
 */
#include "enemies/BulletBolt2.h"

VYR_REGISTER(BulletBolt2, BulletBoltLayered);

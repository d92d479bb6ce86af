/*
 * Registers the middle-grade gatling bullet as a child of BulletGatling.
 */
#include "player/BulletGatlingB.h"

VYR_REGISTER(BulletGatlingB, BulletGatling);

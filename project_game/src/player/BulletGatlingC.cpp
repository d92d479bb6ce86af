/*
 * Registers the top-grade gatling bullet as a child of BulletGatling.
 */
#include "player/BulletGatlingC.h"

VYR_REGISTER(BulletGatlingC, BulletGatling);

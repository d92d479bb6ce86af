/*
 * Gives the chicken its own launch call, built on the chick's, and its own tick site.
 */
#include "enemies/BulletLaunchChicken.h"

#include "enemies/BulletLaunchChickCalls.h"

VYR_REGISTER(BulletLaunchChicken, BulletLaunchChick);
GAME_REGISTER_OWN_CALL(RPCBulletLaunchChickenLaunch, BulletLaunchChicken, RPCBulletLaunchChickLaunch);

void BulletLaunchChicken::tick(double, double dt) { fly(dt, VYR_SITE); }

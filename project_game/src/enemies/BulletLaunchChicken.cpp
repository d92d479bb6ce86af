#include "enemies/BulletLaunchChicken.h"

VYR_REGISTER(BulletLaunchChicken, BulletLaunchChick);

void BulletLaunchChicken::tick(double, double dt) { fly(dt, VYR_SITE); }

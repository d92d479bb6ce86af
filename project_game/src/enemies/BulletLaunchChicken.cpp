#include "enemies/BulletLaunchChicken.h"

VYR_REGISTER(BulletLaunchChicken, BulletLaunchChick);

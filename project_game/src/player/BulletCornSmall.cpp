/*
 * Registers BulletCornSmall as a BulletCorn; its values stand in the constructor.
 */
#include "player/BulletCornSmall.h"

VYR_REGISTER(BulletCornSmall, BulletCorn);

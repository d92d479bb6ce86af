/*
 * Sets up a ring at double pitch, its band half the frame's height.
 */
#include "enemies/BulletForceFieldGold.h"

VYR_REGISTER(BulletForceFieldGold, BulletForceField);

BulletForceFieldGold::BulletForceFieldGold() : BulletForceField(u"beam4", u"taperBeamGold:0", 2.0f, 2.0f, 0.5f) {}

/*
 * Sets up a ring at half pitch, its band the frame's full height.
 */
#include "enemies/BulletForceFieldBlue.h"

VYR_REGISTER(BulletForceFieldBlue, BulletForceField);

BulletForceFieldBlue::BulletForceFieldBlue() : BulletForceField(u"beam3", u"taperBeamBlue:0", 0.5f, 2.0f, 1.0f) {}

/*
 * Sets up a ring at normal pitch, its band the frame's full height.
 */
#include "enemies/BulletForceFieldBeam4.h"

VYR_REGISTER(BulletForceFieldBeam4, BulletForceField);

BulletForceFieldBeam4::BulletForceFieldBeam4() : BulletForceField(u"beam4", u"electroBeam1:2", 1.0f, 2.0f, 1.0f) {}

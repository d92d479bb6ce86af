/*
 * Sets up an arc 2400 units long whose hit width is zero.
 */
#include "enemies/BulletElectricityArcBeam2b.h"

VYR_REGISTER(BulletElectricityArcBeam2b, BulletElectricityArc);

BulletElectricityArcBeam2b::BulletElectricityArcBeam2b()
    : BulletElectricityArc(u"beam2b", u"electroBeam1:1", 1.0f, {0.75f, 4.0f, 2400, 1.0f, 0, 3.0f})
{}

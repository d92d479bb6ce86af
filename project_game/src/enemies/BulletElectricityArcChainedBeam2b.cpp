/*
 * Sets up a sweeping arc 1600 units long whose hit width is zero.
 */
#include "enemies/BulletElectricityArcChainedBeam2b.h"

VYR_REGISTER(BulletElectricityArcChainedBeam2b, BulletElectricityArcChained);

BulletElectricityArcChainedBeam2b::BulletElectricityArcChainedBeam2b()
    : BulletElectricityArcChained(u"beam2b", u"electroBeam1:1", 1.0f, {0.75f, 4.0f, 1600, 3.0f, 0, 2.0f})
{}

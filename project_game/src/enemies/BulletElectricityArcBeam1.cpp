/*
 * Supplies the sound, frame, pitch and shape of an arc 1600 units long.
 */
#include "enemies/BulletElectricityArcBeam1.h"

VYR_REGISTER(BulletElectricityArcBeam1, BulletElectricityArc);

BulletElectricityArcBeam1::BulletElectricityArcBeam1()
    : BulletElectricityArc(u"beam1", u"electroBeam5:0", 1.3f, {0.25f, 4.0f, 1600, 2.5f, 256, 5.0f})
{}

/*
 * Sets a base width of 0, so the cone opens from a point.
 */
#include "enemies/BulletTaperRings.h"

VYR_REGISTER(BulletTaperRings, BulletTaper);

BulletTaperRings::BulletTaperRings() : BulletTaper(u"beam3", u"taperBeamRings:0", 1.0f, {0, 192, 2.0f}) {}

/*
 * Sets up a beam three times as wide at its base as the blue one.
 */
#include "enemies/BulletTaperPink.h"

VYR_REGISTER(BulletTaperPink, BulletTaper);

BulletTaperPink::BulletTaperPink() : BulletTaper(u"beam2a", u"taperBeamPink:0", 2.0f, {48, 1024, 1.0f}) {}

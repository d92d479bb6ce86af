/*
 * Sets up a beam of base width 32, drawn at double scale.
 */
#include "enemies/BulletTaperChainedBeam3.h"

VYR_REGISTER(BulletTaperChainedBeam3, BulletTaperChained);

BulletTaperChainedBeam3::BulletTaperChainedBeam3()
    : BulletTaperChained(u"beam3", u"electroBeam1:2", 0.5f, {32, 1024, 2.0f})
{}

/*
 * Sets the gold beam's look: base width 16, scroll 1024, unscaled.
 */
#include "enemies/BulletTaperGold.h"

VYR_REGISTER(BulletTaperGold, BulletTaper);

BulletTaperGold::BulletTaperGold() : BulletTaper(u"beam1", u"taperBeamGold:0", 1.0f, {16, 1024, 1.0f}) {}

/*
 * Sets the blue beam's look: base width 16, scroll 1024, unscaled.
 */
#include "enemies/BulletTaperBlue.h"

VYR_REGISTER(BulletTaperBlue, BulletTaper);

BulletTaperBlue::BulletTaperBlue() : BulletTaper(u"beam2a", u"taperBeamBlue:0", 2.0f, {16, 1024, 1.0f}) {}

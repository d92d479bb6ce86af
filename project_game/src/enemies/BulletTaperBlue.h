#pragma once
#include "enemies/BulletTaper.h"

// The saucer's blue cone beam.
class BulletTaperBlue : public BulletTaper {
    VYR_CLASS(BulletTaperBlue)
public:
    BulletTaperBlue();
};

#pragma once
#include "enemies/BulletTaper.h"

// A cone beam of slow-travelling rings that starts from a point.
class BulletTaperRings : public BulletTaper {
    VYR_CLASS(BulletTaperRings)
public:
    BulletTaperRings();
};

#pragma once
#include "enemies/BulletTaper.h"

// The ship boss's broad pink cone beam.
class BulletTaperPink : public BulletTaper {
    VYR_CLASS(BulletTaperPink)
public:
    BulletTaperPink();
};

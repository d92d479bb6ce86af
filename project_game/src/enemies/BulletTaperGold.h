#pragma once
#include "enemies/BulletTaper.h"

// A golden cone beam.
class BulletTaperGold : public BulletTaper {
    VYR_CLASS(BulletTaperGold)
public:
    BulletTaperGold();
};

#pragma once
#include "enemies/BulletBolt.h"

// The bolt of the sphere ship and of the jellyfish boss's tentacles.
class BulletBolt5 : public BulletBolt {
    VYR_CLASS(BulletBolt5)
public:
    BulletBolt5() { setSheet(u"bulletBolt5"); }
};

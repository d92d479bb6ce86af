#pragma once
#include "enemies/BulletBolt.h"

// The bolt of the metal chicken and of the ship boss.
class BulletBolt4 : public BulletBolt {
    VYR_CLASS(BulletBolt4)
public:
    BulletBolt4() { setSheet(u"bulletBolt4"); }
};

/*
 * Gives the single-layer bolt its own sheet; flight is inherited.
 */
#pragma once
#include "enemies/BulletBolt.h"

// The astronaut's bolt.
class BulletBolt3 : public BulletBolt {
    VYR_CLASS(BulletBolt3)
public:
    BulletBolt3() { setSheet(u"bulletBolt3"); }
};

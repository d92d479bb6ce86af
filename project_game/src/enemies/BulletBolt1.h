#pragma once
#include "enemies/BulletBoltLayered.h"

// The bolt of the saucer with a chick pilot.
class BulletBolt1 : public BulletBoltLayered {
    VYR_CLASS(BulletBolt1)
public:
    BulletBolt1() { setSheets(u"bulletBolt1Back", u"bulletBolt1Front"); }
};

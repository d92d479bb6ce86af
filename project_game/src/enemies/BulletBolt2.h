#pragma once
#include "enemies/BulletBoltLayered.h"

// A two-layer bolt that no enemy fires; made by its class only.
class BulletBolt2 : public BulletBoltLayered {
    VYR_CLASS(BulletBolt2)
public:
    BulletBolt2() { setSheets(u"bulletBolt2Back", u"bulletBolt2Front"); }
};

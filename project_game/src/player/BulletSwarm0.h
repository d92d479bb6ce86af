#pragma once
#include "player/BulletSwarm.h"

// The swarm weapon's missile below level 20.
class BulletSwarm0 : public BulletSwarm {
    VYR_CLASS(BulletSwarm0)
public:
    BulletSwarm0()
    {
        damage = 100;
        setLooks(u"bulletSwarm:0", u"flareMy:2");
    }
};

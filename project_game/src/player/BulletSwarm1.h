#pragma once
#include "player/BulletSwarm.h"

// The swarm weapon's stronger missile from level 20.
class BulletSwarm1 : public BulletSwarm {
    VYR_CLASS(BulletSwarm1)
public:
    BulletSwarm1()
    {
        damage = 150;
        setLooks(u"bulletSwarm:1", u"flareMy:1");
    }
};

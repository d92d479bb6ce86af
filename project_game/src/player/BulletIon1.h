#pragma once
#include "player/BulletIon.h"

// The ion bullet of the higher grade, with a wider hit margin.
class BulletIon1 : public BulletIon {
    VYR_CLASS(BulletIon1)
public:
    BulletIon1()
    {
        damage = 200;
        hitMargin = 10.0f;
        setFrame(u"bulletIon:1");
    }
};

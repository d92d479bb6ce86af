#pragma once
#include "player/BulletNeutron.h"

// The neutron bullet of the middle grade: faster, with a wider hit margin.
class BulletNeutron1 : public BulletNeutron {
    VYR_CLASS(BulletNeutron1)
public:
    BulletNeutron1()
    {
        damage = 300;
        hitMargin = 5.0f;
        speed = 544.0f;
        setFrame(u"bulletNeutron:1");
    }
};

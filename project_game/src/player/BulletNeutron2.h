#pragma once
#include "player/BulletNeutron.h"

// The neutron bullet of the top grade: the fastest, with the widest hit margin.
class BulletNeutron2 : public BulletNeutron {
    VYR_CLASS(BulletNeutron2)
public:
    BulletNeutron2()
    {
        damage = 500;
        hitMargin = 8.0f;
        speed = 576.0f;
        setFrame(u"bulletNeutron:2");
    }
};

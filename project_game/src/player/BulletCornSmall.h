#pragma once
#include "player/BulletCorn.h"

// The corn weapon's kernel shot.
class BulletCornSmall : public BulletCorn {
    VYR_CLASS(BulletCornSmall)
public:
    BulletCornSmall()
    {
        damage = 400;
        setSprite(u"bulletCorn:0");
    }
};

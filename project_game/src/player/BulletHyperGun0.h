#pragma once
#include "player/BulletHyperGun.h"

// The hyper-gun bullet of the lower grade.
class BulletHyperGun0 : public BulletHyperGun {
    VYR_CLASS(BulletHyperGun0)
public:
    BulletHyperGun0()
    {
        damage = 90;
        setSprite(u"bulletHyperGun:0");
    }
};

#pragma once
#include "player/BulletHyperGun.h"

// The hyper-gun bullet of the higher grade.
class BulletHyperGun1 : public BulletHyperGun {
    VYR_CLASS(BulletHyperGun1)
public:
    BulletHyperGun1()
    {
        damage = 150;
        setSprite(u"bulletHyperGun:1");
    }
};

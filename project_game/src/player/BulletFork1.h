#pragma once
#include "player/BulletFork.h"

// The fork bullet of the higher grade.
class BulletFork1 : public BulletFork {
    VYR_CLASS(BulletFork1)
public:
    BulletFork1()
    {
        damage = 450;
        setFrame(u"bulletFork:1");
    }
};

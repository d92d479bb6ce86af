#pragma once
#include "player/BulletMachineGun.h"

// The machine-gun bullet of the middle grade.
class BulletMachineGun1 : public BulletMachineGun {
    VYR_CLASS(BulletMachineGun1)
public:
    BulletMachineGun1()
    {
        damage = 100;
        setSprite(u"bulletMachineGun:1");
    }
};

#pragma once
#include "player/BulletMachineGun.h"

// The machine-gun bullet of the top grade, with a larger hit flare.
class BulletMachineGun2 : public BulletMachineGun {
    VYR_CLASS(BulletMachineGun2)
public:
    BulletMachineGun2()
    {
        damage = 150;
        flareSize = 1.25f;
        setSprite(u"bulletMachineGun:2");
    }
};

#pragma once
#include "player/BulletMachineGun.h"

// The machine-gun bullet of the lowest grade, with a smaller hit flare.
class BulletMachineGun0 : public BulletMachineGun {
    VYR_CLASS(BulletMachineGun0)
public:
    BulletMachineGun0()
    {
        damage = 70;
        flareSize = 0.75f;
        setSprite(u"bulletMachineGun:0");
    }
};

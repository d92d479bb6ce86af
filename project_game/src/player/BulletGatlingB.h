#pragma once
#include "player/BulletGatling.h"

// The gatling bullet of the middle grade: heavier and thicker.
class BulletGatlingB : public BulletGatling {
    VYR_CLASS(BulletGatlingB)
public:
    BulletGatlingB()
    {
        damage = 90;
        thickness = 0.85f;
    }
};

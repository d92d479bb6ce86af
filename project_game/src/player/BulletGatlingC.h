#pragma once
#include "player/BulletGatling.h"

// The gatling bullet of the top grade: the heaviest, at full thickness.
class BulletGatlingC : public BulletGatling {
    VYR_CLASS(BulletGatlingC)
public:
    BulletGatlingC()
    {
        damage = 120;
        thickness = 1.0f;
    }
};

#pragma once

#include "enemies/CornFirework.h"

// A firework a boss throws: worth a point, not counted, and its popcorn is worth a point and gives no food.
class CornFireworkMinion : public CornFirework {
    VYR_CLASS(CornFireworkMinion)
public:
    CornFireworkMinion();

    CollectiblePopcorn* createPopcorn() override;
};

#pragma once

#include "objects/CollectiblePopcorn.h"

// The popcorn of the small corn fireworks: worth 1 point and no food.
class CollectiblePopcornMinion : public CollectiblePopcorn {
    VYR_CLASS(CollectiblePopcornMinion)
public:
    CollectiblePopcornMinion();
};

#include "objects/CollectiblePopcornMinion.h"

VYR_REGISTER(CollectiblePopcornMinion, CollectiblePopcorn);

CollectiblePopcornMinion::CollectiblePopcornMinion()
{
    bGivesFood = 0;
    points = 1;
}

/*
 * Lowers the firework's score after the base constructor has set it, and swaps the popcorn its
 * inherited burst creates.
 */
#include "enemies/CornFireworkMinion.h"

#include "objects/CollectiblePopcornMinion.h"

VYR_REGISTER(CornFireworkMinion, CornFirework);

CornFireworkMinion::CornFireworkMinion()
{
    points = 1;
    countsForStatistics = false;
}

CollectiblePopcorn* CornFireworkMinion::createPopcorn() { return new CollectiblePopcornMinion; }

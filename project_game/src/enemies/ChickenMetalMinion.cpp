/*
 * Lets the metal chicken work out its points first, then overwrites them.
 */
#include "enemies/ChickenMetalMinion.h"

VYR_REGISTER(ChickenMetalMinion, Chicken);

ChickenMetalMinion::ChickenMetalMinion() { countsForStatistics = false; }

void ChickenMetalMinion::netPostReplicate()
{
    ChickenMetal::netPostReplicate();
    points = 1;
}

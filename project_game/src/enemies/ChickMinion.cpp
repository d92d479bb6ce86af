/*
 * Lets the chick work out its points, then overwrites them.
 */
#include "enemies/ChickMinion.h"

VYR_REGISTER(ChickMinion, Chick);

ChickMinion::ChickMinion() { countsForStatistics = false; }

void ChickMinion::netPostReplicate()
{
    Chick::netPostReplicate();
    points = 1;
}

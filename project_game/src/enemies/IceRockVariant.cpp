/*
 * Changes the ice rock's scoring and coin drop, and keeps its pieces in its own class.
 */
#include "enemies/IceRockVariant.h"

VYR_REGISTER(IceRockVariant, IceRock);

IceRockVariant::IceRockVariant()
{
    countsForStatistics = false;
    dropsCoin = false;
}

void IceRockVariant::netPostReplicate()
{
    IceRock::netPostReplicate();
    // Set after the base call, which works out points from size and wave and would overwrite an
    // earlier value.
    points = 1;
}

IceRock* IceRockVariant::createPiece() const { return new IceRockVariant; }

/*
 * Replaces the 999 points set by the base constructor with 1.
 */
#include "enemies/FeatherVariant.h"

VYR_REGISTER(FeatherVariant, Feather);

FeatherVariant::FeatherVariant()
{
    countsForStatistics = false;
    points = 1;
}

/*
 * Sets up a jellyfish that differs from its parent in score and statistics alone.
 */
#include "enemies/JellyfishVariant.h"

VYR_REGISTER(JellyfishVariant, Jellyfish);

JellyfishVariant::JellyfishVariant()
{
    points = 1;
    countsForStatistics = false;
}

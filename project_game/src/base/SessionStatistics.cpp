/*
 * Adds scored points to the wave's score through a clamped sum.
 */
#include "base/SessionStatistics.h"

#include "base/GlobalFunctions.h"

void SessionStatistics::pointsScored(int64_t points) { waveStats.score = clampedSum(waveStats.score, points); }

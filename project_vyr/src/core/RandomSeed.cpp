/*
 * Steps one shared state: from 1 it becomes 2745024, giving 41.
 */
#include "core/RandomSeed.h"

uint32_t randomSeed = 1;

uint32_t localRandom()
{
    randomSeed = randomSeed * 214013u + 2531011u;
    return randomSeed >> 16;
}

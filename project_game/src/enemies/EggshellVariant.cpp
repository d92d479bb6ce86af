/*
 * Makes the drawn coin a certain drop: chance 1, count 1.
 */
#include "enemies/EggshellVariant.h"

VYR_REGISTER(EggshellVariant, Eggshell);

EggshellVariant::EggshellVariant()
{
    dropChance[CARRIED_DRAWN_COIN] = 1.0f;
    dropCount[CARRIED_DRAWN_COIN] = 1;
}

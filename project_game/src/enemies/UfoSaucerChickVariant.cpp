/*
 * Zeroes the minimum attack interval after the base constructor set it to 5.
 */
#include "enemies/UfoSaucerChickVariant.h"

VYR_REGISTER(UfoSaucerChickVariant, UfoSaucerChick);

UfoSaucerChickVariant::UfoSaucerChickVariant() { autofire.attackIntervalMin = 0; }

#include "enemies/UfoSaucerChickVariant.h"

VYR_REGISTER(UfoSaucerChickVariant, UfoSaucerChick);

UfoSaucerChickVariant::UfoSaucerChickVariant() { attackIntervalMin = 0; }

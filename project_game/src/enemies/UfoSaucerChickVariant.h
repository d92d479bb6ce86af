#pragma once
#include "enemies/UfoSaucerChick.h"

// The chick's saucer without an attack timer: it fires only when its navigation asks.
class UfoSaucerChickVariant : public UfoSaucerChick {
    VYR_CLASS(UfoSaucerChickVariant)
public:
    UfoSaucerChickVariant();
};

#pragma once
#include "enemies/Barrier5.h"

// The strongest of the narrow bars.
class Barrier5A3 : public Barrier5 {
    VYR_CLASS(Barrier5A3)
public:
    Barrier5A3();
};

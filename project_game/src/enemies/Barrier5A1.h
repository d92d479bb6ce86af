#pragma once
#include "enemies/Barrier5.h"

// The lightest bar.
class Barrier5A1 : public Barrier5 {
    VYR_CLASS(Barrier5A1)
public:
    Barrier5A1();
};

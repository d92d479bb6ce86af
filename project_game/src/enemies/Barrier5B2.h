#pragma once
#include "enemies/Barrier5.h"

// The strongest wide bar.
class Barrier5B2 : public Barrier5 {
    VYR_CLASS(Barrier5B2)
public:
    Barrier5B2();
};

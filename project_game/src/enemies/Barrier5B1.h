#pragma once
#include "enemies/Barrier5.h"

// A wide bar.
class Barrier5B1 : public Barrier5 {
    VYR_CLASS(Barrier5B1)
public:
    Barrier5B1();
};

#pragma once
#include "enemies/Barrier5.h"

// A stronger bar.
class Barrier5A2 : public Barrier5 {
    VYR_CLASS(Barrier5A2)
public:
    Barrier5A2();
};

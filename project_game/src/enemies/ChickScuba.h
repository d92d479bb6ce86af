#pragma once
#include "enemies/Chick.h"

// A chick in diving gear: the chick with another sheet.
class ChickScuba : public Chick {
    VYR_CLASS(ChickScuba)
public:
    ChickScuba();
};

#pragma once
#include "enemies/Eggshell.h"

// The shell that wave patterns use: it always carries a coin (sometimes a larger one).
class EggshellVariant : public Eggshell {
    VYR_CLASS(EggshellVariant)
public:
    EggshellVariant();
};

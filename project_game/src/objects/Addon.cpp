#include "objects/Addon.h"

VYR_REGISTER(Addon, GameObject);

/*
 * Holds the one registration of the terrain strip's class.
 */
#include "TestTerrain.h"

VYR_REGISTER(TestTerrain, Renderable);

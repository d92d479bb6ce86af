#pragma once
#include <cstdint>

// The resolution of the data set in use, read from the engine's hq2x (the static configuration's [Graphics]
// hq2x: 0, 1 or 2). Every reader of that setting goes through these two, so 0 and 1 mean the same everywhere.

// Texels per logical pixel in each direction: 2 with the doubled-resolution set, else 1.
int32_t pixelFactor();
// Whether the doubled-resolution set is in use: its archives and override files carry ".hq2x" in their names.
bool doubledResolution();

#pragma once
#include <cstdint>

#include "core/V3.h"

class VyrBase;

// Shows (where the game is shown) a warning beam from `at` along `angle` across the whole view, drawn beneath
// the pick-ups, bullets and enemies: it waits `delay` seconds, shows for `life` seconds and goes at once when
// `watched` (the enemy that warns) goes.
void showWarningBeam(VyrBase* watched, const V3& at, float angle, uint32_t colour, double life, double delay);

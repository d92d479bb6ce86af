#pragma once
#include <cstdint>

#include "core/V3.h"

class VyrBase;

// How long a warning beam is before the zoom scales it: the screen's width (beams that may point any way) or its
// height (beams that point down the screen).
enum class WarningSpan { SCREEN_WIDTH, SCREEN_HEIGHT };

// Shows (where the game is shown) a warning beam from `at` along `angle` across the screen, drawn beneath the
// pick-ups, bullets and enemies and scaled by the zoom like the view: it waits `delay` seconds, shows for `life`
// seconds and goes at once when `watched` (the enemy that warns) goes.
void showWarningBeam(VyrBase* watched, const V3& at, float angle, uint32_t colour, double life, double delay,
                     WarningSpan span);

#pragma once
#include "core/Vyr.h"

// The engine's frame timer says the last frame lasted `seconds`, as its frame loop leaves it at the end of a frame:
// the step the screens and the network roles take in the next one.
inline void passEngineFrame(double seconds)
{
    vyr->timer.prevFrameStart = vyr->timer.frameStart;
    vyr->timer.frameStart += seconds;
}

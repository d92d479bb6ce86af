#pragma once
#include "core/Vyr.h"

// Whether the engine's debug drawing (engine flag 0x100) is on.
inline bool isDebugDrawing() { return vyr != nullptr && vyr->hasEngineFlag(0x100); }

#pragma once
#include <cstdint>

#include "core/Vyr.h"
#include "core/VyrBase.h"
#include "media/VyrGraphics.h"
#include "platform/gfx/GfxDevice.h"

// The draw calls an object's render makes with the engine's debug drawing (engine flag 0x100) on, less those it
// makes with it off; the engine's flags are left as they were.
inline int32_t debugDrawCalls(VyrBase& object)
{
    GfxDevice& device = *vyr->pVyrGraphics->dxDevice;
    const uint32_t flagsBefore = vyr->engineFlags;
    const auto drawCallsWith = [&](uint32_t flags) {
        vyr->engineFlags = flags;
        device.resetStatistics();
        object.render();
        return device.drawCalls();
    };
    const int32_t plain = drawCallsWith(flagsBefore & ~0x100u);
    const int32_t debug = drawCallsWith(flagsBefore | 0x100u);
    vyr->engineFlags = flagsBefore;
    return debug - plain;
}

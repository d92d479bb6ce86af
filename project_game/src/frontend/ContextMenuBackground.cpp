/*
 * Shows a starfield and lets the camera climb steadily, scaled by the tick's step so the frame
 * rate does not matter.
 */
#include "frontend/ContextMenuBackground.h"

#include "core/BlenderCamera.h"
#include "frontend/Starfield.h"

ContextMenuBackground::ContextMenuBackground() { addChild(new Starfield(false)); }

void ContextMenuBackground::tickContents(double t, double step)
{
    ContextBlender::tickContents(t, step);
    if (BlenderCamera* camera = getBlenderCamera()) {
        camera->basePosition.y += kRiseRate * static_cast<float>(step);
    }
}

/*
 * Puts a star field in a blender context and lifts its camera each tick.
 */
#include "widgets/ContextMenuBackground.h"

#include "scene/BlenderCamera.h"
#include "widgets/Starfield.h"

ContextMenuBackground::ContextMenuBackground() { addChild(new Starfield(false)); }

void ContextMenuBackground::tickContents(double t, double step)
{
    ContextBlender::tickContents(t, step);
    if (BlenderCamera* camera = getBlenderCamera()) {
        // Scaled by the step: half a second lifts it 8.
        camera->basePosition.y += kRiseRate * static_cast<float>(step);
    }
}

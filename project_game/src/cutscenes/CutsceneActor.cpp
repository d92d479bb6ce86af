/*
 * Copies the interpolated pose into the drawn transform on each tick, so a position set only on
 * the Renderable is overwritten.
 */
#include "cutscenes/CutsceneActor.h"

void CutsceneActor::tick(double time, double dt)
{
    advance(time, dt);
    extraAngle.tick(time, dt);
    position = place.value;
    rotation = V3(0, 0, angle.value + extraAngle.value);
    scale = V3(scaleValue.value * baseScaleX, scaleValue.value * baseScaleY, 1);
    onXformChanged();
    Renderable::tick(time, dt);
}

#include "cutscenes/CutsceneActor.h"

CutsceneActor::CutsceneActor() { scaleValue.setValue(1); }

void CutsceneActor::setPosition(float x, float y, float z)
{
    place.setValue(V3(x, y, z));
    position = place.value;
    onXformChanged();
}

void CutsceneActor::moveTo(float x, float y, float z, InterpolationCurve type, double seconds)
{
    place.moveTo(V3(x, y, z), type, seconds);
}

void CutsceneActor::tick(double time, double dt)
{
    place.tick(time, dt);
    angle.tick(time, dt);
    extraAngle.tick(time, dt);
    scaleValue.tick(time, dt);
    position = place.value;
    rotation = V3(0, 0, angle.value + extraAngle.value);
    scale = V3(scaleValue.value * baseScaleX, scaleValue.value * baseScaleY, 1);
    onXformChanged();
    Renderable::tick(time, dt);
}

/*
 * Holds three independent eased values; setting them changes nothing on screen until advance has
 * run and the puppet has copied them.
 */
#include "cutscenes/PuppetPose.h"

PuppetPose::PuppetPose() { scaleValue.setValue(1); }

void PuppetPose::setPosition(float x, float y, float z) { place.setValue(V3(x, y, z)); }

void PuppetPose::moveTo(float x, float y, float z, InterpolationCurve type, double seconds)
{
    place.moveTo(V3(x, y, z), type, seconds);
}

void PuppetPose::advance(double time, double dt)
{
    place.tick(time, dt);
    angle.tick(time, dt);
    scaleValue.tick(time, dt);
}

#pragma once
#include "core/V3.h"
#include "media/Camera.h"

// A camera that travels along its queued movers (its children, each with a delay, a destination, a curve
// and a progress) and can shake by rolling. Each running mover blends from the point reached so far
// toward its own destination; a mover that has arrived makes the one before it obsolete.
class BlenderCamera : public Camera {
public:
    BlenderCamera();

    void animate(double time, double dt) override;
    // Jumps to the point at once and drops every mover.
    void setPositionNow(float x, float y, float z);
    // Rolls as a cosine of 32 radians per second under an envelope falling linearly to 0 over the duration.
    void shake(double amplitude, double length);

    V3 basePosition;
    double shakeDuration = 0;
    double shakeElapsed = 0;
    double shakeAmplitude = 0;
};

/*
 * Blends the camera's position through its child movers in list order, then adds the roll of a
 * fading shake. The blend starts afresh from basePosition each frame, so an arrived mover must
 * stay in the list until a later one replaces it.
 */
#include "scene/BlenderCamera.h"

#include <algorithm>
#include <cmath>

#include "scene/ObjectMover.h"

namespace {
constexpr double kShakeFrequency = 32;
}

BlenderCamera::BlenderCamera() : basePosition(position) {}

void BlenderCamera::animate(double t, double dt)
{
    V3 p = basePosition;
    BasicLink* previous = nullptr;
    for (BasicLink* node = firstChild; node;) {
        BasicLink* following = node->next;
        auto* mover = static_cast<ObjectMover*>(node);
        if (mover->delay > 0) {
            mover->delay -= dt;
        } else {
            mover->tick(t, dt);
            p = V3::interpolate(p, mover->position, mover->progress, mover->curveType);
            // A mover at full progress sets the point by itself, so the one before it can go; it
            // is unlinked before it is deleted.
            if (previous && mover->progress >= 1) {
                removeChild(static_cast<VyrBase*>(previous));
                delete previous;
            }
        }
        previous = node;
        node = following;
    }
    position = p;
    target.x = p.x;
    target.y = p.y;
    if (shakeElapsed < shakeDuration) {
        shakeElapsed = std::clamp(shakeElapsed + dt, 0.0, shakeDuration);
        // With duration 0.5, elapsed 0.25 and amplitude 2 this is cos(8) * 0.25 * 2, about -0.07.
        // The clamp ends exactly on the duration, which leaves the roll at 0.
        roll = static_cast<float>(std::cos(kShakeFrequency * shakeElapsed) * (shakeDuration - shakeElapsed) *
                                  shakeAmplitude);
    }
    const bool snap = bSnapToPixels;
    bSnapToPixels = false;
    Camera::tick(t, dt);
    bSnapToPixels = snap;
}

void BlenderCamera::setPositionNow(float x, float y, float z)
{
    basePosition = position = V3(x, y, z);
    target.x = x;
    target.y = y;
    // The loop ends only because destroy() takes the mover out of this list.
    while (lastChild) {
        lastChild->destroy();
    }
}

void BlenderCamera::shake(double amplitude, double length)
{
    shakeAmplitude = amplitude;
    shakeDuration = length;
    shakeElapsed = 0;
}

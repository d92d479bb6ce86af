/*
 * Advances progress linearly with elapsed time until it reaches 1; a zero duration completes on
 * the first tick.
 */
#include "scene/ObjectMover.h"

#include <algorithm>

ObjectMover::ObjectMover(float x, float y, float z)
{
    position = V3(x, y, z);
    target.x = x;
    target.y = y;
}

void ObjectMover::tick(double, double dt)
{
    if (progress >= 1) {
        return;
    }
    elapsed += dt;
    progress = duration == 0 ? 1.0f : std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
}

/*
 * Turns a camera's position and target into the eye and look-at points and hands them to the
 * device as transforms. tick computes eye and lookAt, and render uses them, so changes to position
 * or target show only after the next tick. Both set the shared active pointer.
 */
#include "media/Camera.h"

#include <cmath>

#include "core/Matrix4.h"
#include "core/Vyr.h"
#include "media/VyrGraphics.h"

VYR_REGISTER(Camera, VyrBase);

Camera* Camera::active = nullptr;

namespace {
// The graphics service, or none while there is none (a camera read from a file in a tool or a test).
const VyrGraphics* graphics() { return vyr ? vyr->pVyrGraphics : nullptr; }
}  // namespace

Camera::Camera()
{
    if (const VyrGraphics* g = graphics()) {
        position = V3(0, 0, -static_cast<float>(g->virtualWidth) / 2);
        aspect = g->virtualAspect;
    }
    // Fills eye and lookAt, so that a render before the first regular tick has values to use.
    tick(0, 0);
}

void Camera::tick(double, double)
{
    active = this;
    const VyrGraphics* device = graphics();
    if (!device) {
        eye = position;
        lookAt = target;
        return;
    }
    const VyrGraphics& g = *device;
    // Zoom is 1 when the target lies half a virtual width away: with a width of 800, position.z
    // -400 and target.z 0 give 400 / 400.
    const float zoom = (target.z - position.z) / (static_cast<float>(g.virtualWidth) * 0.5f);
    const float m = zoom > 1 ? 1 : zoom;
    // Converts the alignment from viewport pixels to virtual units: 800 virtual over 1600 real
    // pixels halves it.
    const float ox = g.texelAlignment.x * static_cast<float>(g.virtualWidth) / static_cast<float>(g.viewportWidth);
    const float oy = g.texelAlignment.y * static_cast<float>(g.virtualHeight) / static_cast<float>(g.viewportHeight);
    const float dx = ox * m;
    const float dy = oy * m;
    auto snap = [this](float v) { return bSnapToPixels ? std::trunc(v) : v; };
    eye = V3(snap(position.x) + dx, snap(position.y) + dy, position.z);
    lookAt = V3(snap(target.x) + dx, snap(target.y) + dy, target.z);
}

void Camera::render()
{
    active = this;
    GfxDevice& device = *vyr->pVyrGraphics->dxDevice;
    device.setTransform(GfxTransform::Projection, Matrix4::perspectiveLH(2, 2 * aspect, 1, 1048576.0f));
    device.setTransform(GfxTransform::View, Matrix4::lookAtLH(eye, lookAt, V3(std::sin(roll), std::cos(roll), 0)));
}

Camera::Rect Camera::getVisibleRect(float z) const
{
    // With a 90 degree field, half the visible width equals the distance: d 400 and aspect 0.75
    // show 800 by 600.
    const float d = z - position.z;
    return {position.x - d, position.y + d * aspect, position.x + d, position.y - d * aspect};
}

#include "scene/Context.h"

#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"

VYR_REGISTER(Context, VyrBase);

namespace {

// World units per virtual pixel in the plane at depth z, seen through the camera.
float unitsPerPixel(const Camera& camera, float z)
{
    return (z - camera.position.z) / (static_cast<float>(vyr->pVyrGraphics->virtualWidth) / 2);
}

}  // namespace

Context::Context()
{
    if (vyr && vyr->pVyrGraphics) {
        camera = new Camera();
    }
}

Context::~Context() { delete camera; }

void Context::doTick(double t, double step) { tick(t, step); }
void Context::doRender() { render(); }
void Context::onActivate(bool) {}
void Context::onDeactivate(bool) {}
void Context::tickContents(double t, double step) { VyrBase::tick(t, step); }
void Context::renderContents() { VyrBase::render(); }

void Context::tick(double, double)
{
    if (background) {
        background->tick(time, dt);
    }
    Context* outer = vyr->currentContext;
    vyr->currentContext = this;
    dt = vyr->getFrameDuration();
    if (dt > vyr->maxFrameTime) {
        dt = vyr->maxFrameTime;
    }
    dt *= speed;
    time += dt;
    if (duration != 0 && time > duration) {
        finished = true;
    }
    // The contents cull against this context's camera while they tick (the server's bullets leaving the view),
    // made active by its tick; the outer context's contents that tick after them get the outer camera back.
    Camera* const outerCamera = Camera::active;
    if (camera) {
        camera->tick(time, dt);
        updateMousePosition();
    }
    tickContents(time, dt);
    if (camera) {
        camera->animate(time, dt);
    }
    Camera::active = outerCamera;
    vyr->currentContext = outer;
    if (foreground) {
        foreground->tick(time, dt);
    }
}

void Context::render()
{
    if (background) {
        background->render();
    }
    Context* outer = vyr->currentContext;
    vyr->currentContext = this;
    GfxDevice& device = *vyr->pVyrGraphics->dxDevice;
    if (clearColor != 0) {
        device.clear(clearColor);
    }
    // A context drawn inside another (a strip that scrolls on its own) gives the outer one back its view and its
    // camera, against which the outer context's later pieces are culled.
    const Matrix4 view = device.transform(GfxTransform::View);
    Camera* const outerCamera = Camera::active;
    if (camera) {
        camera->render();
    }
    renderContents();
    device.setTransform(GfxTransform::View, view);
    Camera::active = outerCamera;
    vyr->currentContext = outer;
    if (foreground) {
        foreground->render();
    }
}

void Context::updateMousePosition()
{
    previousMousePosition = mousePosition;
    const V3 pointer = vyr->pInput ? vyr->pInput->pointerPos : V3();
    mousePosition = pointerToWorld(V3(pointer.x, pointer.y, 0));
    mouseDelta = mousePosition - previousMousePosition;
}

V3 Context::worldToPointer(const V3& world) const
{
    const Camera::Rect rect = camera->getVisibleRect(camera->target.z);
    const float scale = unitsPerPixel(*camera, world.z);
    return {(world.x - rect.left) / scale, (world.y - rect.bottom) / scale, world.z};
}

V3 Context::pointerToWorld(const V3& pointer) const
{
    const Camera::Rect rect = camera->getVisibleRect(camera->target.z);
    const float scale = unitsPerPixel(*camera, pointer.z);
    return {rect.left + pointer.x * scale, rect.bottom + pointer.y * scale, pointer.z};
}

V3 Context::mapPoint(Context* other, const V3& p) const
{
    const Camera& from = *other->camera;
    const float s1 = unitsPerPixel(from, p.z);
    const float s2 = unitsPerPixel(*camera, p.z);
    if (s1 == 0) {
        return p;
    }
    const Camera::Rect r1 = from.getVisibleRect(from.target.z);
    const Camera::Rect r2 = camera->getVisibleRect(camera->target.z);
    const float sx = (p.x - r1.left) / s1;
    const float sy = (p.y - r1.bottom) / s1;
    return {r2.left + sx * s2, r2.bottom + sy * s2, p.z};
}

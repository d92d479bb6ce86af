#pragma once
#include <cstdint>

#include "core/V3.h"
#include "core/VyrBase.h"

class Camera;

// A screen or a timed scene: a subtree with its own camera and clock, an optional duration after which it
// finishes by itself, flags that tell the screen stack how to treat it, background and foreground objects
// ticked and drawn around it, and the pointer projected into its plane.
class Context : public VyrBase {
    VYR_CLASS(Context)
public:
    Context();
    ~Context() override;

    // The context's own step: the frame's duration (at most maxFrameTime) times its speed; the arguments
    // are ignored.
    void tick(double time, double dt) override;
    void render() override;

    virtual void doTick(double time, double dt);
    virtual void doRender();
    virtual void onActivate(bool firstTime);
    virtual void onDeactivate(bool removed);
    virtual void tickContents(double time, double dt);
    virtual void renderContents();

    void updateMousePosition();
    // Pointer coordinates (x from 0 at the left edge to the virtual width, y from 0 at the bottom, depth)
    // of a world point seen through this context's camera, and back.
    V3 worldToPointer(const V3& world) const;
    V3 pointerToWorld(const V3& pointer) const;
    // The point seen at the same screen position through this context's camera as `p` through the other's.
    V3 mapPoint(Context* other, const V3& p) const;

    bool finished = false;
    bool deleteWhenFinished = false;
    bool cancelable = true;
    bool skippable = false;
    bool confirmOnCancel = false;
    bool showPointer = true;
    bool hideFrameRate = false;
    double duration = 0;
    uint32_t clearColor = 0;
    VyrBase* background = nullptr;
    VyrBase* foreground = nullptr;
    VyrBase* pointer = nullptr;
    double time = 0;
    double dt = 0;
    double speed = 1.0;
    V3 mousePosition;
    V3 previousMousePosition;
    V3 mouseDelta;
    // Owned; null only while the engine has no graphics service (a camera needs the virtual screen).
    Camera* camera = nullptr;
    bool firstActivation = true;
};

#pragma once
#include "core/V3.h"
#include "core/VyrBase.h"

// The view of one context: a position, a target, an aspect and a roll, turned into a left-handed
// perspective projection with a 90 degree horizontal field and a look-at view. At zoom 1 the plane of the
// target shows the virtual screen, one unit per virtual pixel, centred on the position.
class Camera : public VyrBase {
    VYR_CLASS(Camera)
public:
    struct Rect {
        float left;
        float top;
        float right;
        float bottom;
    };

    Camera();

    void tick(double time, double dt) override;
    void render() override;
    virtual void animate(double, double) {}
    // The world rectangle seen in the plane at depth z; top is the larger y.
    Rect getVisibleRect(float z) const;

    // The camera of the context being ticked or rendered: the last camera ticked or rendered,
    // since a context handles its camera before its contents.
    static Camera* active;

    V3 position;
    V3 target;
    float aspect = 0;
    float roll = 0;
    bool bSnapToPixels = true;
    V3 eye;
    V3 lookAt;
};

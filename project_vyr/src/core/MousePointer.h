#pragma once
#include "media/Renderable.h"

// The mouse pointer: the "mousePointer" image at the pointer position of the context being ticked,
// hidden while the input follows touches.
class MousePointer : public Renderable {
public:
    void tick(double time, double dt) override;
};

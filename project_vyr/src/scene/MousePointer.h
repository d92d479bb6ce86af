#pragma once
#include "media/Renderable.h"

class Texture;

// The mouse pointer: the "mousePointer" picture at the pointer position of the context being ticked. Its
// frames show the press: the picture steps through them as a pointer is held down and back as it is let
// go. Hidden while the input follows touches, unless the debug features are unlocked (then faint).
class MousePointer : public Renderable {
public:
    void tick(double time, double dt) override;

    // Found once the loader has registered it; until then the pointer only tracks its position.
    Texture* texture = nullptr;
    float pressProgress = 0;

private:
    void showForInputMode(bool touchMode);
    void updatePress(double dt);
};

#pragma once
#include "media/Renderable.h"

class TextLabel;

// A label's text broken into lines that fit a width, one child label per coloured piece, laid out around
// the source label's position by its alignment: centred or right-aligned lines, and lifted by half or all
// of the block's height for vertically centred or bottom-aligned text. The pieces keep the source's timing.
class WrappedTextLabel : public Renderable {
    VYR_CLASS(WrappedTextLabel)
public:
    WrappedTextLabel(const TextLabel& source, float width);

    // Goes once its pieces have gone, when the source removed itself at its end.
    void tick(double time, double dt) override;
    // The pieces, placed by this label's transform.
    void render() override;

    bool removeWhenEmpty = false;
};

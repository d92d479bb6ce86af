#pragma once
#include <cstdint>

#include "media/Renderable.h"

class Quad;
class Texture;

// A bar drawn from two frames of a texture: the background frame whole (or none) and, over it, the fill
// frame cut at the value, growing from the left edge, or from the bottom edge when vertical. The fill
// shows the same part of the picture at the same scale whatever the value.
class ProgressBar : public Renderable {
public:
    // A negative background frame draws no background.
    ProgressBar(Texture* texture, int32_t backgroundFrame, int32_t fillFrame, bool vertical);

    // Limits the value to 0..1 and cuts the fill.
    void setValue(float newValue);
    float getValue() const { return value; }
    void render() override;
    // The fill follows the bar's transform.
    void onXformChanged() override;

    Texture* texture;
    int32_t fillFrame;
    bool vertical;
    float value = 0;
    // Owns the quad that shows the cut fill frame.
    Renderable fill;

private:
    Quad* frame(int32_t index) const;
};

#pragma once
#include <string>

#include "core/V3.h"
#include "widgets/TextLabel.h"

// A centred text that drifts at a constant velocity for its duration and fades out over its last quarter
// second (the "+100" over a kill): the label's timing, then the drift.
class FloatingText : public TextLabel {
    VYR_CLASS(FloatingText)
public:
    FloatingText(FontQuad* font, float x, float y, float z, const std::u16string& text, UColor colour, float vx,
                 float vy, float vz, double duration);

    void tick(double time, double dt) override;

    // A number shown over the world (points won, damage dealt) in the small outlined font: it rises 64 screen
    // pixels a second for 0.75 s from the point and keeps its size on screen, `unitsPerPixel` being the world
    // units per pixel.
    static FloatingText* makeRisingNumber(const V3& at, const std::u16string& text, UColor colour, float unitsPerPixel);

    V3 velocity;
};

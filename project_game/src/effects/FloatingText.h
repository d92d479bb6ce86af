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

    V3 velocity;
};

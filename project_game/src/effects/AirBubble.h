#pragma once
#include <cstdint>

#include "media/Renderable.h"

class Texture;

// An air bubble ("airBubble" sheet; larger bubbles use its larger frames) that drifts out over one second,
// rises, wobbles sideways more and more, pulses in shape and fades out over the last 40% of its life.
class AirBubble : public Renderable {
    VYR_CLASS(AirBubble)
public:
    AirBubble(float x, float y, float z, float distance, float angle, float size, uint32_t colour, double lifetime);

    void tick(double time, double dt) override;

    V3 start;
    V3 end;
    double lifetime = 1;
    double wobbleFrequency = 4;
    double wobblePhase = 0;
    float size = 1;

private:
    void pickFrame(const Texture* sheet);
    int32_t alphaAt(double age) const;
};

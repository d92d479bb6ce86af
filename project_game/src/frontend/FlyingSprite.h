#pragma once
#include "core/V3.h"
#include "media/Renderable.h"

class Texture;

// A one-shot particle: it flies from a point along a direction, easing out, while it steps through the
// frames of its texture, and removes itself when its flight is over.
class FlyingSprite : public Renderable {
public:
    // The rotation is random (from the effects generator); `rate` is progress per second.
    FlyingSprite(float x, float y, float z, float distance, float direction, float scale, UColor colour, Texture* texture,
                 double rate);

    void tick(double time, double dt) override;

    Texture* texture;
    V3 start;
    V3 end;
    double rate;
};

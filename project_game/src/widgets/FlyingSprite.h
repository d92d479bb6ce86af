#pragma once
#include <cstdint>

#include "core/BlockPool.h"
#include "media/Renderable.h"

class Texture;

// A one-shot particle that flies from a point, easing out, and steps through the frames of a texture
// over its life of 1 / rate seconds; then it removes itself. Always drawn (never culled).
class FlyingSprite : public Renderable, public PoolAllocated {
    VYR_CLASS(FlyingSprite)
public:
    // Turned to a random angle (one draw of the process's generator).
    FlyingSprite(float x, float y, float z, float distance, float direction, float scale, uint32_t colour,
                 Texture* texture, double rate);

    void tick(double time, double dt) override;

    Texture* texture = nullptr;
    V3 start;
    V3 end;
    double rate = 1;

protected:
    // Turned to `turn` without a draw.
    FlyingSprite(float x, float y, float z, float distance, float direction, float scale, uint32_t colour,
                 Texture* texture, double rate, float turn);
    // The look at progress p (0..1): the frame nearest to p x (frames - 1).
    virtual void pose(float p);
};

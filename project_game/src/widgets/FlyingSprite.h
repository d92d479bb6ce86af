#pragma once
#include <cstdint>

#include "core/BlockPool.h"
#include "media/Renderable.h"

class Skin;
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

    // The pieces of a flying sprite's life, shared with the sprites a FlyingSpriteLayer holds in bulk.
    // A random turn (one draw of the process's generator).
    static float randomTurn();
    // The end of a flight of `distance` from `from` towards `direction`.
    static V3 flightEnd(const V3& from, float distance, float direction);
    // The frame of `texture` nearest to progress p (0..1) of its frames, or null where the sheet has no frames
    // or an empty slot there.
    static Skin* frameNearest(const Texture& texture, float p);
    // Where a sprite flying from `from` to `to`, easing out, is at progress p.
    static V3 flightPosition(const V3& from, const V3& to, float p);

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

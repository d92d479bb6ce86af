#pragma once
#include "core/BlockPool.h"
#include "media/Renderable.h"

// A piece thrown from a point that falls under gravity (256 units per effect second squared along -y).
// Effect time runs at `rate` effect seconds per real second; `advance` effect seconds start the piece
// already on its way. It goes as soon as it left the camera's view at the last render or shrank to nothing.
class BallisticPiece : public Renderable, public PoolAllocated {
public:
    BallisticPiece(Skin* skin, float x, float y, float z, float angle, float speed, float scale, double rate,
                   double advance);

    void tick(double time, double dt) override;

    V3 velocity;
    float baseScale = 1;
    double rate = 1;

protected:
    // The scale at this age, 0 when the piece is used up.
    virtual float currentScale() = 0;
    // Turns or animates the piece for this tick.
    virtual void turn(double time, double dt) = 0;
};

#pragma once
#include <cstdint>

#include "media/Renderable.h"

class MeshSkin;
class Quad;

// An expanding ring drawn with a frame repeated around it: the outer edge grows from the centre to the
// radius over 1 / rate seconds while the ring fades out; the inner edge follows once the start fraction
// of the life has passed (start 1 keeps it at the centre: a growing disc). Reversed, the ring contracts
// and fades in; eased, both edges ease out.
class BurstEffect : public Renderable {
    VYR_CLASS(BurstEffect)
public:
    BurstEffect(const Quad* reference, int32_t repeats, float x, float y, float z, uint32_t colour, float radius,
                double startFraction, double rate);

    void tick(double time, double dt) override;

    bool reverse = false;
    bool eased = false;
    float radius = 0;
    double startFraction = 0;
    double rate = 1;

private:
    float edge(double t) const;
    MeshSkin* mesh = nullptr;
};

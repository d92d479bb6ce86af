#pragma once
#include <cstdint>

#include "media/Renderable.h"

class Texture;

// A feather ("feather" sheet) that drifts out over one second, sinks, sways more and more, flutters
// through its frames ever slower and shrinks away over the last 15% of its life. Kind 0 is a large,
// long-lived feather, kind 6 a small yellow one. Always drawn.
class FeatherParticle : public Renderable {
    VYR_CLASS(FeatherParticle)
public:
    FeatherParticle(int32_t kind, float x, float y, float z, float angle, float distance);

    void tick(double time, double dt) override;

    V3 start;
    V3 end;
    double lifetime = 1;
    double swayFrequency = 2;
    double swayPhase = 0;
    float size = 1;
    Texture* sheet = nullptr;
    float spin = 0;
    float framePhase = 0;

private:
    float sizeAt(double age) const;
};

#pragma once
#include <string>

#include "media/Renderable.h"

class RingQuad;

// A slowly turning ring of warning stripes around a zone, with its caption in the middle, that fades in and out
// over half a second at each end of its three seconds.
class WarningStrip : public Renderable {
    VYR_CLASS(WarningStrip)
public:
    static constexpr UColor kSafeColour = 0xFF00FF00;
    static constexpr UColor kDangerColour = 0xFFFF4000;

    WarningStrip(float x, float y, float z, float radius, UColor colour, const std::u16string& text);
    // The ring of a safe zone ("SAFE ZONE" in green) or a danger zone ("DANGER ZONE!" in orange), in the current
    // language.
    static WarningStrip* zone(float x, float y, float z, float radius, bool safe);

    void tick(double time, double dt) override;
    // The ring, then its caption.
    void render() override;

    // Whole quarter turns of the stripe texture that fit around a ring of the radius.
    static float stripeRepeats(float radius);

    double duration = 3.0;
    double elapsed = 0;
};

#pragma once
#include <memory>
#include <string>

#include "media/Renderable.h"

class RingQuad;
class TextLabel;

// A slowly turning ring of warning stripes around a zone with a caption at its centre, both fading in and out over
// half a second at each end of their three seconds.
class WarningStrip : public Renderable {
    VYR_CLASS(WarningStrip)
public:
    WarningStrip(float x, float y, float z, float radius, UColor colour, const std::u16string& text = u"");
    ~WarningStrip() override;

    // The banner of a zone: "SAFE ZONE" in green when safe, else "DANGER ZONE!" in orange-red, in the current
    // language.
    static WarningStrip* zoneBanner(float x, float y, float z, float radius, bool safe);

    void tick(double time, double dt) override;
    void render() override;

    // Whole quarter turns of the stripe texture that fit around a ring of the radius.
    static float stripeRepeats(float radius);

    double duration = 3.0;
    double elapsed = 0;
    // Drawn over the stripes, upright whatever their turn.
    std::unique_ptr<TextLabel> caption;
};

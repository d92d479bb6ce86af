#pragma once
#include "media/Renderable.h"

// A sprite shown after a delay for a duration, fading in and out at its ends; then, with remove-at-end,
// it removes itself. The creator gives it its skin and position and sets the timing.
class FadingSprite : public Renderable {
    VYR_CLASS(FadingSprite)
public:
    FadingSprite() = default;

    void tick(double time, double dt) override;
    // Nothing while the delay runs.
    void render() override;

    bool removeAtEnd = true;
    double delay = 0;
    double duration = 999999.0;
    double fadeIn = 0;
    double fadeOut = 0;
    double elapsed = 0;

private:
    int32_t alphaNow() const;
};

#pragma once
#include "media/Renderable.h"

// A sprite with a life: it waits `delay` seconds, then ages, fading its alpha in over `fadeIn` and out over
// the last `fadeOut` seconds of `lifetime`, and removes itself at the end of its life when asked to.
class TimedSprite : public Renderable {
public:
    void tick(double time, double dt) override;
    // Nothing while the delay runs.
    void render() override;

    bool removeWhenDone = true;
    double delay = 0;
    double lifetime = 999999.0;
    double fadeIn = 0;
    double fadeOut = 0;
    double age = 0;

protected:
    // The alpha byte the fades give at the current age.
    int32_t fadedAlpha() const;
};

#pragma once
#include "effects/TimedSprite.h"

// The game's logo: the picture over two spinning twirls (a black shadow and the twirl itself) that grow to
// three times their size in the second after the fade-in, leaning back to suit the logo's height in view.
class Logo : public TimedSprite {
public:
    Logo();

    void tick(double time, double dt) override;
    void render() override;
    // The three parts follow the logo's transform.
    void onXformChanged() override;

    Renderable picture;
    Renderable twirlShadow;
    Renderable twirl;
    // Seconds ticked since the logo was made.
    double elapsed = 0;
};

#pragma once
#include "media/Renderable.h"

class Texture;

// The fortune teller: two frames, each shown for a second of the scene's clock.
class FortuneTellerSprite : public Renderable {
public:
    FortuneTellerSprite();

    void tick(double time, double dt) override;

    Texture* sheet = nullptr;
};

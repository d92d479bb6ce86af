#pragma once
#include "media/Renderable.h"

class Texture;

// The burger stand's sign: three frames cycled sixteen times a second by the scene's clock.
class SpaceBurgerSprite : public Renderable {
public:
    SpaceBurgerSprite();

    void tick(double time, double dt) override;

    Texture* sheet = nullptr;
};

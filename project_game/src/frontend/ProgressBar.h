#pragma once
#include <cstdint>
#include <memory>

#include "media/Renderable.h"

class Quad;
class Texture;

// A bar drawn from two frames of a texture: the background frame whole and, over it, the fill frame cut
// to the value (from the left, or from the bottom when vertical).
class ProgressBar : public Renderable {
public:
    ProgressBar(Texture* texture, int32_t backgroundFrame, int32_t fillFrame, bool vertical);
    ~ProgressBar() override;

    // Limits the value to 0..1.
    void setValue(float newValue);
    float getValue() const { return value; }
    void render() override;

private:
    Texture* texture;
    Quad* fillFrame;
    bool vertical;
    float value = 0;
    // The part of the fill frame shown, remade when drawn.
    std::unique_ptr<Quad> fill;
};

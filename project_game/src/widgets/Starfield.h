#pragma once
#include <cstdint>

#include "core/InterpolatedValue.h"
#include "core/V3.h"
#include "media/Renderable.h"

// The scrolling star picture behind the menus, the game and the cutscenes: one tile of a seamless
// picture repeated over the whole view of the current context's camera, scrolled by a speed and a
// direction that the owner moves. The hyperspace layer shows only with the graphics detail option on.
class Starfield : public Renderable {
public:
    static constexpr int32_t kDefaultStyle = 4;

    explicit Starfield(bool hyperspaceLayer);

    // The star layer's picture 0..4; any other style keeps the picture (the style is stored).
    void setStyle(int32_t newStyle);
    void tick(double time, double dt) override;
    void render() override;

    InterpolatedValue speed;
    InterpolatedValue direction;
    // Kept inside one picture.
    V3 scrollOffset;
    bool layer;
    int32_t style = kDefaultStyle;

private:
    bool isDrawn() const;
    void drawTiles(float left, float top, float right, float bottom);
};

#pragma once
#include <cstdint>
#include <string>

#include "media/Renderable.h"

// The icon of a bonus on the heads-up display ("hud:3"): it slides in from outside its column over half a
// second, easing out, with a label next to it and a value at the far end of its box (tiny font). A label
// too wide for the room the value leaves is squeezed horizontally; the value never is. On the right
// column (side +1) the icon is mirrored and the texts run the other way.
class BonusIcon : public Renderable {
    VYR_CLASS(BonusIcon)
public:
    BonusIcon(uint32_t colour, int32_t side, bool narrow, const std::u16string& label, const std::u16string& value);

    void tick(double time, double dt) override;
    void render() override;

    // The horizontal scale of a label of width w1 beside a value of width w2 in a narrow or wide box.
    static float labelScale(float labelWidth, float valueWidth, bool narrow);

    // Set by the creator after construction: where the icon comes to rest.
    V3 basePosition;
    int32_t side = -1;
    std::u16string label;
    std::u16string value;
    bool narrow = false;
};

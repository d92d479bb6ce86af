#pragma once
#include <cstdint>

#include "widgets/MenuItem.h"

// One swatch of the customisation palette: a small tinted square that writes its value into one word of the
// ship's paint record when pressed. A locked swatch carries the unlock mark and answers a press with the
// "not unlocked yet" box; the swatch whose value the word holds carries the tick.
class MenuItemColorSwatch : public MenuItem {
public:
    // `target` is one 32-bit word of the paint record.
    MenuItemColorSwatch(bool enabled, uint32_t& target, uint32_t value);

    void tick(double time, double dt) override;
    void render() override;
    // Writes the value; no click, no sound.
    void onClick() override;
    // What the swatch shows over its frame; nothing here.
    virtual void drawPicture() {}
    bool isSelected() const { return target == value; }

    bool enabled;
    uint32_t& target;
    uint32_t value;

private:
    void drawGlyph(char16_t glyph);
    void drawColourCode();
};

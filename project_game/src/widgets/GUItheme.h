#pragma once
#include <array>
#include <cstdint>

class FontQuad;
class GUIitem;

// The look of the themed GUI items: sizes, margins and frame borders the items copy when they are made, the
// caption font, and the frames each numbered style gives an item.
class GUItheme {
public:
    GUItheme(int32_t itemHeight, int32_t captionGap, int32_t frameMargin, int32_t border, FontQuad* font);
    virtual ~GUItheme() = default;

    // Builds the item's frames for the style; a style the theme does not know is fatal.
    virtual void setStyle(GUIitem& item, int32_t style) = 0;

    int32_t itemHeight;
    int32_t captionGap;
    int32_t frameMargin;
    // Left, top, bottom, right.
    std::array<int32_t, 4> borders;
    FontQuad* font;

protected:
    // The style texture's frames on the item; no texture name takes the frames away.
    static void applyTexture(GUIitem& item, const char16_t* textureName);
};

#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "media/Renderable.h"

class FontQuad;
class GUItheme;
class NineSlicePanel;
class Texture;

// A themed widget: its frames come from a GUI theme and a style, its hover and focus from the focus manager,
// its clicks and keys arrive as events through the object tree, and its children move with it. A caption sits
// beside, above or inside the frame; a hint shows at the bottom of the screen while it is hovered. An item
// under an input-disabled ancestor shows as disabled.
class GUIitem : public Renderable {
public:
    static constexpr int32_t CAPTION_LEFT = 4;
    static constexpr int32_t CAPTION_CENTRE = 5;
    static constexpr int32_t CAPTION_RIGHT = 6;
    static constexpr int32_t CAPTION_ABOVE = 8;
    static constexpr int32_t CAPTION_INSIDE_LEFT = -4;
    static constexpr int32_t CAPTION_INSIDE_RIGHT = -6;
    static constexpr int32_t CAPTION_INSIDE_TOP = -8;
    // Event codes of the themed items besides the focus manager's.
    static constexpr int32_t EVENT_CHANGED = 8;
    static constexpr int32_t EVENT_ACTIVATED = 10;

    GUIitem(GUItheme& theme, int32_t style);
    ~GUIitem() override;

    void tick(double time, double dt) override;
    void render() override;
    bool isMouseInside() override;
    // The world matrix goes on to the children as their parent matrix.
    void calcXform() override;

    void setSize(int32_t width, int32_t height);
    // The frames from the texture's skins 1 (normal), 2 (focused) and 0 (disabled), cut by the item's borders;
    // none without a texture.
    void setFrames(Texture* texture);
    // Appends the child, which from then on moves with the item.
    void addChildItem(GUIitem* child);
    // The item or one of its ancestors refuses input.
    bool isDisabled() const;
    bool isFocused() const;
    // How wide a caption inside the frame may be: the item's width less the gap on each side.
    int32_t insideCaptionWidth() const;

    int32_t captionLocation = CAPTION_CENTRE;
    bool hovered = false;
    std::u16string caption;
    std::u16string disabledHint;
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameMargin;
    std::array<int32_t, 4> borders;
    GUItheme& theme;
    double glow = 0;
    UColor normalColour = 0xFF747A80;
    UColor hoverColour = 0xFFCC8B00;
    UColor currentColour = 0xFFFFFFFF;
    UColor disabledColour = 0x80747A80;
    std::u16string hint;
    FontQuad* font;

private:
    void sizeFrames();
    void renderHint();
    void renderCaption();

    std::unique_ptr<NineSlicePanel> normalFrame;
    std::unique_ptr<NineSlicePanel> focusedFrame;
    std::unique_ptr<NineSlicePanel> disabledFrame;
};

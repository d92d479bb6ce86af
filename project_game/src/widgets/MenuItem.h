#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Color.h"
#include "media/Renderable.h"
#include "widgets/Focusable.h"

class FontQuad;
class NineSlicePanel;

// The base widget of the menus: a nine-slice frame with a caption beside, on or above it, a hint line
// shown at the bottom of the screen while the pointer is over it, a highlight frame that glows in under
// the pointer and a squash-and-stretch pulse when it is pressed. Items know nothing of their screen: a
// press calls onClick, which sets `clicked` for the screen to read and clear.
class MenuItem : public Renderable, public Focusable {
public:
    static constexpr int32_t CAPTION_LEFT = 4;
    static constexpr int32_t CAPTION_CENTRE = 5;
    static constexpr int32_t CAPTION_RIGHT = 6;
    static constexpr int32_t CAPTION_ABOVE = 8;
    static constexpr UColor kNormalColour = 0xFF80FF80;
    static constexpr UColor kDimColour = 0xFF408040;
    // The width of an item and the side borders of its frames.
    static constexpr float kDefaultWidth = 256;
    static constexpr int32_t kSideBorder = 25;
    // The chosen item's hint is one line of the small font this far over the screen's bottom edge.
    static constexpr int32_t kHintRise = 2;

    // For a right-to-left language x is mirrored.
    MenuItem(float x, float y, float z, const std::u16string& caption, const std::u16string& hint);
    ~MenuItem() override;

    void tick(double time, double dt) override;
    void render() override;
    bool isMouseInside() override { return hovered; }
    // One point a quarter of the frame's height below the item's centre.
    V3 getNavigationPoint(int32_t index) override;
    // Draws the item's value at its position; nothing here.
    virtual void renderValue(const V3& at);
    // Sets `clicked` and plays the click sound.
    virtual void onClick();

    // Frame and highlight frame from skins 0 and 1 of the texture, cut by the same borders.
    void setLook(const std::u16string& textureName, int32_t left, int32_t top, int32_t bottom, int32_t right);
    // Both frames take the width; the height stays.
    void setWidth(float width);
    void setPosition(float x, float y, float z);
    // The scale that fits a text into the frame's width less its height, or 1 when it fits.
    float fitCaptionScale(const std::u16string& text);

    float baseScale = 1.0f;
    int32_t captionLocation;
    // Where a caption beside the frame must end, not to meet the item beside it: its x from the item's centre (none:
    // at the screen's edge).
    std::optional<float> sideCaptionEnd;
    bool disabled = false;
    bool castsShadow = true;
    bool hovered = false;
    bool forceHover = false;
    std::u16string caption;
    std::u16string hint;
    std::u16string disabledHint;
    bool clicked = false;
    double glow = 0;
    UColor normalColour = kNormalColour;
    UColor hoverColour = 0xFFFFFFFF;
    UColor currentColour = kNormalColour;
    UColor disabledColour = 0x80408040;
    FontQuad* font;
    Renderable highlight;
    float pulse = 0;

protected:
    NineSlicePanel& getFrame() const { return *frame; }
    // Draws the text centred at the point in the current colour and scale times k, shadowed when the item
    // casts a shadow.
    void renderCentredText(const V3& at, const std::u16string& text, float k);

private:
    void updateHover();
    void updateGlow(double dt);
    void updatePulse(double dt);
    void renderShadow();
    void renderHint();
    void renderCaption();
    // The item's font, or the small font for a caption beside the frame (running left or right from `startX`,
    // the direction -1 or 1; 0 for other captions) that would run past the screen's edge, or into the item beside
    // it, in the item's font.
    FontQuad* sideCaptionFont(float startX, int direction) const;

    std::unique_ptr<NineSlicePanel> frame;
    std::unique_ptr<NineSlicePanel> highlightFrame;
};

/*
 * Keeps a menu widget's hover, glow and press pulse up to date and draws it from that state. Each
 * tick works out hovering first, because the glow, the pulse and the text colour all depend on it.
 * Rendering then stacks shadow, frame, highlight, value, hint and caption in that order. The two
 * nine-slice panels belong to the item, while the item and its highlight only point to them as
 * skins, so a look must be set before any width is.
 */
#include "widgets/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "appdata/Global.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "media/TextPlacementLog.h"
#include "media/Texture.h"
#include "media/TouchRecord.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "platform/gfx/GfxDevice.h"
#include "scene/Context.h"
#include "widgets/NineSlicePanel.h"
#include "widgets/ReadingDirection.h"

namespace {

// Glow and pulse move by this much per second.
constexpr double kItemGlowRate = 4;
// The pulse runs from 1 down to 0, so at this rate a press animates for a quarter of a second.
constexpr float kItemPulseRate = 4;
constexpr float kPulseStrength = 0.15f;
constexpr float kCaptionGap = 5;
constexpr UColor kItemShadowColour = 0x40000000;
constexpr UColor kHintShadowColour = 0x80000000;
constexpr UColor kItemWhite = 0xFFFFFFFF;

FontQuad* itemFont()
{
    // The choice is made once, when the item is constructed; a later change of the back buffer
    // leaves the item's font alone.
    const VyrGraphics& graphics = *vyr->pVyrGraphics;
    return graphics.backBufferWidth < graphics.virtualWidth / 2 ? global->fontSmall : global->fontMedium;
}

UColor withAlpha(UColor colour, uint32_t alpha) { return (colour & 0x00FFFFFFu) | alpha << 24; }

}  // namespace

MenuItem::MenuItem(float x, float y, float z, const std::u16string& caption_, const std::u16string& hint_)
    : captionLocation(captionStart), caption(caption_), hint(hint_), font(itemFont())
{
    // Only x is mirrored here; the caption's side comes from captionStart, which must already suit
    // the language when the item is made.
    if (vyr->pLanguage && vyr->pLanguage->bRightToLeft) {
        x = -x;
    }
    setLook(u"gui-game-editbox", kSideBorder, 0, 0, kSideBorder);
    setWidth(kDefaultWidth);
    setPosition(x, y, z);
}

MenuItem::~MenuItem() = default;

// Setting the borders returns both panels to their natural size, so a caller that wants another
// width has to call setWidth afterwards, as the constructor does.
void MenuItem::setLook(const std::u16string& textureName, int32_t left, int32_t top, int32_t bottom, int32_t right)
{
    auto* texture = FIND_RESOURCE(Texture, textureName);
    VYR_CHECK(texture->skins.size() >= 2);
    auto makePanel = [&](size_t index) {
        auto panel = std::make_unique<NineSlicePanel>(static_cast<Quad*>(texture->skins[index]));
        panel->setBorders(left, top, bottom, right);
        return panel;
    };
    frame = makePanel(0);
    highlightFrame = makePanel(1);
    setSkin(frame.get());
    highlight.setSkin(highlightFrame.get());
}

void MenuItem::setWidth(float width)
{
    frame->setSize(width, frame->height);
    highlightFrame->setSize(width, highlightFrame->height);
    onXformChanged();
    highlight.onXformChanged();
}

// The highlight is not a child of the item, so it has to be moved along with it.
void MenuItem::setPosition(float x, float y, float z)
{
    Renderable::setPosition(V3(x, y, z));
    highlight.setPosition(V3(x, y, z));
}

V3 MenuItem::getNavigationPoint(int32_t index)
{
    if (index != 0) {
        return kNoPoint;
    }
    const auto* context = static_cast<Context*>(findContext());
    return context->worldToPointer(V3(position.x, position.y - frame->height / 4, position.z));
}

void MenuItem::renderValue(const V3&) {}

void MenuItem::renderCentredText(const V3& at, const std::u16string& text, float k)
{
    // A temporary renderable carries the factor k, so the item's own scale stays untouched;
    // starting from that scale lets the text follow the press pulse.
    Renderable label;
    label.color = currentColour;
    label.position = at;
    label.rotation = rotation;
    label.scale = V3(scale.x * k, scale.y * k, scale.z);
    label.onXformChanged();
    if (castsShadow) {
        font->drawTextWithShadow(&label, 0x14, V3(0, -2, 0), kItemShadowColour, text);
    } else {
        font->renderText(&label, 0x14, text);
    }
}

void MenuItem::onClick()
{
    clicked = true;
    FIND_RESOURCE(Sound, u"mouseClick")->play();
}

float MenuItem::fitCaptionScale(const std::u16string& text)
{
    // A frame 256 wide and 36 high leaves 220, so a text 275 wide gets the scale 0.8. With 10 or
    // less available the text keeps scale 1.
    const auto available = static_cast<float>(static_cast<int32_t>(frame->width - frame->height));
    const float width = font->getTextSize(false, nullptr, 0, text).width;
    return available > 10 && width > available ? available / width : 1.0f;
}

void MenuItem::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    updateHover();
    updateGlow(dt);
    updatePulse(dt);
    currentColour = disabled ? disabledColour : lerpColor(normalColour, hoverColour, static_cast<float>(glow));
}

void MenuItem::updateHover()
{
    const Context* context = vyr->currentContext;
    const V3 pointer = context ? context->mousePosition : V3();
    // The pointer is brought into the frame's own units with baseScale instead of the current
    // scale, so the squash of a press does not move the edges that are tested. Without a current
    // context only forceHover counts.
    hovered = forceHover || (context && frame->isPointInside((pointer - position) * (1.0f / baseScale)));
}

void MenuItem::updateGlow(double dt)
{
    const VyrInput& input = *vyr->pInput;
    // With touch there is no fade: the glow is full while a finger is down on the item and gone
    // otherwise. Other input modes fade it over a quarter of a second.
    if (input.inputMode == VyrInput::MODE_TOUCH) {
        glow = hovered && input.isTouchDown(0) ? 1 : 0;
    } else {
        glow += hovered ? kItemGlowRate * dt : -kItemGlowRate * dt;
    }
    glow = std::clamp(glow, 0.0, 1.0);
}

void MenuItem::updatePulse(double dt)
{
    // The decay comes before the press test, so the frame of a press starts at exactly 1.
    pulse = std::max(0.0f, pulse - kItemPulseRate * static_cast<float>(dt));
    if (hovered && !disabled && vyr->pInput->isAnyPointerPressed()) {
        pulse = 1;
    }
    // At pulse 1 and 0 the sine is zero and the shape is normal, so the animation begins and ends
    // without a jump. At 0.75 s is 1.1125, wide and flat; at 0.25 it is 0.9625, narrow and tall.
    const float s = 1 + kPulseStrength * pulse * std::sin(-2 * std::numbers::pi_v<float> * pulse);
    const V3 squashed(baseScale * s, baseScale / s, 1);
    if (!(squashed == scale)) {
        setScale(squashed);
    }
}

void MenuItem::render()
{
    if (bHidden) {
        return;
    }
    if (castsShadow && vyr->pVyrGraphics->bTextShadow) {
        renderShadow();
    }
    Renderable::render();
    if (bVisible) {
        TextPlacementLog::noteFrame(*this, V3(-frame->width / 2, frame->height / 2, 0), frame->width, frame->height);
    }
    if (!disabled && glow > 0) {
        // The highlight takes over the current scale on each draw to stay aligned with the pulsing
        // frame. A glow of 0.5 gives it alpha 127.
        highlight.setScale(scale);
        highlight.color = withAlpha(kItemWhite, static_cast<uint32_t>(255 * glow));
        highlight.render();
    }
    renderValue(position);
    if (hovered) {
        renderHint();
    }
    renderCaption();
}

void MenuItem::renderShadow()
{
    // The panel takes its colour from the renderable passed to it, so the item's colour is swapped
    // for the shadow's and must be put back before the frame itself is drawn.
    const UColor own = color;
    color = kItemShadowColour;
    vyr->pVyrGraphics->dxDevice->setTransform(GfxTransform::World, xform * Matrix4::translation(V3(0, -2, 0)));
    frame->draw(this);
    color = own;
}

void MenuItem::renderHint()
{
    const std::u16string& text = disabled ? disabledHint : hint;
    // The origin is the middle of the screen: with a virtual height of 720 the hint sits at 2 -
    // 360 = -358.
    const float bottom = static_cast<float>(kHintRise - vyr->pVyrGraphics->virtualHeight / 2);
    global->fontSmall->drawTextWithShadowAt(V3(0, bottom, 0), kItemWhite, 0, V3(0, -1, 0), kHintShadowColour, text);
}

void MenuItem::renderCaption()
{
    V3 offset;
    int32_t flags = 0;
    float k = 1;
    int direction = 0;  // the way a caption beside the frame runs: -1 to the left, 1 to the right
    switch (captionLocation) {
    case CAPTION_LEFT:
        // The flags align the text's right edge to this point, so the caption grows away from the
        // frame; a frame 256 wide puts the point at -133.
        offset = V3(-frame->width / 2 - kCaptionGap, 0, 0);
        flags = 0x18;
        direction = -1;
        break;
    case CAPTION_CENTRE:
        flags = 0x14;
        k = fitCaptionScale(caption);
        break;
    case CAPTION_RIGHT:
        offset = V3(frame->width / 2 + kCaptionGap, 0, 0);
        flags = 0x12;
        direction = 1;
        break;
    case CAPTION_ABOVE:
        offset = V3(0, frame->height / 2 + kCaptionGap, 0);
        flags = 0x24;
        break;
    default:
        VYR_FATAL(u"Invalid caption location.");
    }
    Renderable text;
    text.color = currentColour;
    text.position = offset;
    text.scale = V3(k, k, 1);
    // The offset is relative to the item, so the caption moves and pulses with it. The matrix has
    // to be set before onXformChanged.
    text.parentMatrix = xform;
    text.onXformChanged();
    FontQuad* captionFont = sideCaptionFont(offset.x, direction);
    if (castsShadow && !disabled) {
        captionFont->drawTextWithShadow(&text, flags, V3(0, -2, 0), kItemShadowColour, caption);
    } else {
        captionFont->renderText(&text, flags, caption);
    }
}

FontQuad* MenuItem::sideCaptionFont(float startX, int direction) const
{
    if (direction == 0) {
        return font;
    }
    const float halfScreen = static_cast<float>(vyr->pVyrGraphics->virtualWidth) / 2;
    // For an item at x -300 with its caption starting at -133, start is -433; a virtual width of
    // 1280 then leaves 207 to the left edge. A sideCaptionEnd of -200 cuts that to 67.
    const float start = xform(3, 0) + startX;
    const float room = std::min(direction < 0 ? start + halfScreen : halfScreen - start,
                                sideCaptionEnd ? std::abs(*sideCaptionEnd - startX) : std::numeric_limits<float>::max());
    return font->getTextSize(false, nullptr, 0, caption).width > room ? global->fontSmall : font;
}

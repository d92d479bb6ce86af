/*
 * Draws a framed widget with its caption and hint, and derives its state from the focus manager
 * and its ancestors. The theme's setStyle calls back into setFrames, which builds one panel per
 * state, and sizeFrames keeps all of them at the item's size plus its margin. Each tick settles
 * the hover flag, glow and current colour; render then chooses a panel as the skin and draws the
 * caption in that colour.
 */
#include "widgets/GUIitem.h"

#include <algorithm>

#include "appdata/Global.h"
#include "core/ChildIterator.h"
#include "core/Color.h"
#include "core/ErrorManager.h"
#include "core/Event.h"
#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"
#include "scene/Context.h"
#include "scene/FocusManager.h"
#include "widgets/GUItheme.h"
#include "widgets/NineSlicePanel.h"

namespace {

constexpr double kGlowRate = 4;
constexpr UColor kWhite = 0xFFFFFFFF;
constexpr UColor kHintShadow = 0xFF000000;
// Outside captions are never cut.
constexpr int32_t kUncutWidth = 9999;

struct CaptionPlace {
    float x;
    float y;
    int32_t flags;
};

// Where the caption sits for the location, w and h the frame's size, g the theme's caption gap.
CaptionPlace captionPlace(int32_t location, float w, float h, float g)
{
    switch (location) {
    case GUIitem::CAPTION_LEFT:
        return {-w / 2 - g, 0, 0x18};
    case GUIitem::CAPTION_CENTRE:
        return {0, 0, 0x14};
    case GUIitem::CAPTION_RIGHT:
        return {w / 2 + g, 0, 0x12};
    case GUIitem::CAPTION_ABOVE:
        return {0, h / 2 + g, 0x24};
    case GUIitem::CAPTION_INSIDE_LEFT:
        return {g - w / 2, 0, 0x12};
    case GUIitem::CAPTION_INSIDE_RIGHT:
        return {w / 2 - g, 0, 0x18};
    case GUIitem::CAPTION_INSIDE_TOP:
        return {0, h / 2 - g, 0x05};
    default:
        fatalAt(u"Invalid caption location.", u"src\\GUIitem", __FILE__, __LINE__);
    }
}

// Null without an engine; callers then treat the item as neither hovered nor focused.
FocusManager* focusManager() { return vyr ? vyr->pFocusManager : nullptr; }

}  // namespace

GUIitem::GUIitem(GUItheme& theme_, int32_t style)
    : frameMargin(theme_.frameMargin), borders(theme_.borders), theme(theme_), font(theme_.font)
{
    bHasInvXform = true;
    theme.setStyle(*this, style);
    setSize(0, 0);
}

GUIitem::~GUIitem() = default;

void GUIitem::setSize(int32_t width_, int32_t height_)
{
    width = width_;
    height = height_;
    sizeFrames();
}

// The margin counts on both sides: a width of 100 with a margin of 1 gives frames 102 wide.
void GUIitem::sizeFrames()
{
    const auto w = static_cast<float>(width + 2 * frameMargin);
    const auto h = static_cast<float>(height + 2 * frameMargin);
    for (NineSlicePanel* frame : {normalFrame.get(), focusedFrame.get(), disabledFrame.get()}) {
        if (frame) {
            frame->setSize(w, h);
        }
    }
    onXformChanged();
}

void GUIitem::setFrames(Texture* texture)
{
    // The skin may point to one of the panels about to be freed, so it is cleared first; render
    // sets it again.
    setSkin(nullptr);
    normalFrame.reset();
    focusedFrame.reset();
    disabledFrame.reset();
    if (!texture) {
        return;
    }
    VYR_CHECK(texture->skins.size() >= 3);
    auto makeFrame = [&](size_t skin) {
        auto frame = std::make_unique<NineSlicePanel>(static_cast<Quad*>(texture->skins[skin]));
        frame->setBorders(borders[0], borders[1], borders[2], borders[3]);
        return frame;
    };
    normalFrame = makeFrame(1);
    focusedFrame = makeFrame(2);
    disabledFrame = makeFrame(0);
    // New panels know nothing of the item's size yet.
    sizeFrames();
}

void GUIitem::addChildItem(GUIitem* child)
{
    addChild(child);
    onXformChanged();
}

void GUIitem::calcXform()
{
    Renderable::calcXform();
    // Suspended children are included so that they do not keep an outdated parent matrix; children
    // that are not Renderable are skipped.
    for (ChildIterator it(this, ChildIterator::INCLUDE_SUSPENDED); !it.bDone; it.next()) {
        if (auto* child = dynamic_cast<Renderable*>(static_cast<VyrBase*>(it.current))) {
            child->setParentMatrix(xform);
        }
    }
}

// Nothing is cached: the walk up the parents starts at the item itself, so a flag changed on an
// ancestor shows at the next call.
bool GUIitem::isDisabled() const
{
    for (const VyrBase* o = this; o; o = o->getParent()) {
        if (o->bInputDisabled) {
            return true;
        }
    }
    return false;
}

// With a width of 100 and a gap of 3 this is 94; the frame margin is not counted.
int32_t GUIitem::insideCaptionWidth() const { return width - 2 * theme.captionGap; }

bool GUIitem::isFocused() const
{
    const FocusManager* focus = focusManager();
    return focus && focus->focused.get() == this;
}

// Tests the pointer in the item's own space, so the item must be under a context. The lower bounds
// are included and the upper ones not: with a width of 100 and a margin of 1, x runs from -51 up
// to but not including 51.
bool GUIitem::isMouseInside()
{
    if (bHidden || lastXformFrame < 0) {
        return false;
    }
    const auto* context = static_cast<Context*>(findContext());
    const V3 local = invXform.transformCoord(context->mousePosition);
    const float halfWidth = static_cast<float>(width) / 2 + static_cast<float>(frameMargin);
    const float halfHeight = static_cast<float>(height) / 2 + static_cast<float>(frameMargin);
    return local.x >= -halfWidth && local.x < halfWidth && local.y >= -halfHeight && local.y < halfHeight;
}

void GUIitem::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const FocusManager* focus = focusManager();
    hovered = focus && focus->hovered.get() == this;
    // At a rate of 4 a full fade takes a quarter of a second either way; the clamp lets it reverse
    // midway without a jump.
    glow = std::clamp(glow + (hovered ? kGlowRate : -kGlowRate) * dt, 0.0, 1.0);
    currentColour = isDisabled() ? disabledColour : lerpColor(normalColour, hoverColour, static_cast<float>(glow));
}

void GUIitem::render()
{
    if (bHidden) {
        return;
    }
    const bool disabled = isDisabled();
    // Disabled wins over focused. The skin is chosen anew at each render because either state can
    // change without the item being told.
    setSkin(disabled ? disabledFrame.get() : isFocused() ? focusedFrame.get() : normalFrame.get());
    Renderable::render();
    if (hovered) {
        renderHint();
    }
    if (!caption.empty()) {
        renderCaption();
    }
    VyrBase::render();
}

// The line gets no parent matrix, so it is placed on the screen and not on the item: a virtual
// height of 600 puts it at y = -296.
void GUIitem::renderHint()
{
    const float bottom = static_cast<float>(4 - vyr->pVyrGraphics->virtualHeight / 2);
    Renderable line;
    line.color = kWhite;
    line.position = V3(0, bottom, 0);
    line.onXformChanged();
    if (isDisabled()) {
        global->fontSmall->renderText(&line, 0x24, disabledHint);
    } else {
        global->fontSmall->drawTextWithShadow(&line, 0x24, V3(0, -1, 0), kHintShadow, hint);
    }
}

void GUIitem::renderCaption()
{
    const auto w = static_cast<float>(width + 2 * frameMargin);
    const auto h = static_cast<float>(height + 2 * frameMargin);
    const auto gap = static_cast<float>(theme.captionGap);
    const CaptionPlace place = captionPlace(captionLocation, w, h, gap);
    Renderable label;
    label.color = currentColour;
    label.setParentMatrix(xform);
    label.setPosition(V3(place.x, place.y, 0));
    // Negative locations are the ones cut to the item's width. CAPTION_CENTRE is positive, so a
    // centred caption is not cut even though it lies over the frame.
    const int32_t limit = captionLocation < 0 ? insideCaptionWidth() : kUncutWidth;
    font->drawTextEllipsized(&label, place.flags, limit, caption);
}

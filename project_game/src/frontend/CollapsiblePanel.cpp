/*
 * Folds a panel into its title bar and opens it once, for good. While folded, tick follows the
 * pointer, fades the mark's glow and watches for a press or key navigation; after open it only
 * passes ticks to the children. One frame object serves both forms: open resizes it and moves the
 * panel's centre so that the top edge stays put.
 */
#include "frontend/CollapsiblePanel.h"

#include <algorithm>

#include "appdata/Global.h"
#include "core/Color.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/Quad.h"
#include "media/VyrInput.h"
#include "scene/Context.h"
#include "widgets/ContextMenu.h"
#include "widgets/NineSlicePanel.h"

namespace {

constexpr int32_t kBorder = 25;
constexpr float kHalfBar = CollapsiblePanel::kBarHeight / 2;
constexpr double kGlowRate = 4;
constexpr char16_t kFoldMark = 11;
constexpr UColor kDim = 0xFF408040;
constexpr UColor kBright = 0xFF80FF80;

}  // namespace

CollapsiblePanel::CollapsiblePanel(float x, float y, float z, float width, float height, const std::u16string& title_)
    : title(title_),
      fullHeight(height),
      frame(std::make_unique<NineSlicePanel>(FIND_RESOURCE(Quad, u"gui-game-button:0")))
{
    if (vyr->pLanguage && vyr->pLanguage->bRightToLeft) {
        x = -x;
    }
    frame->setBorders(kBorder, kBorder, kBorder, kBorder);
    frame->setSize(width, kBarHeight);
    setSkin(frame.get());
    // Centres the bar on the top of the full area. With y 0 and height 300 it sits at 125, its
    // upper edge at 150.
    setPosition(V3(x, y + height / 2 - kHalfBar, z));
}

// Defined here because the header only forward-declares NineSlicePanel, and the unique_ptr needs
// the full type to delete it.
CollapsiblePanel::~CollapsiblePanel() = default;

void CollapsiblePanel::tick(double time, double dt)
{
    if (expanded) {
        VyrBase::tick(time, dt);
        return;
    }
    const Context* context = vyr->currentContext;
    // The pointer is made relative to the panel's centre before the test. Without a current
    // context the panel counts as not hovered.
    hovered = context && frame->isPointInside(context->mousePosition - position);
    // The glow moves by 4 a second and stays within 0 to 1, so a full fade takes a quarter of a
    // second either way.
    glow = std::clamp(glow + (hovered ? kGlowRate : -kGlowRate) * dt, 0.0, 1.0);
    // Key navigation opens the panel without a press.
    if (ContextMenu::menuNavigationMode == ContextMenu::MODE_KEYS || (hovered && vyr->pInput->isAnyPointerPressed())) {
        open();
    }
}

void CollapsiblePanel::open()
{
    expanded = true;
    frame->setSize(frame->width, fullHeight);
    // Reverses the constructor's shift: from 125 with a full height of 300, 125 - (150 - 25) gives
    // 0, the centre of the full area.
    setPosition(V3(position.x, position.y - (fullHeight / 2 - kHalfBar), position.z));
}

void CollapsiblePanel::render()
{
    if (bHidden) {
        return;
    }
    Renderable::render();
    // Gives the title the same height in both forms: 125 + 25 - 25 folded and 0 + 150 - 25 open
    // are both 125.
    const float top = position.y + frame->height / 2 - kHalfBar;
    global->fontMedium->drawText(V3(position.x, top, position.z), kDim, 0x14, title);
    // The open panel draws its children here and returns, so the fold mark appears only on the
    // bar.
    if (expanded) {
        VyrBase::render();
        return;
    }
    const UColor mark = lerpColor(kDim, kBright, static_cast<float>(glow));
    global->fontMedium->drawText(V3(position.x + frame->width / 2 - kHalfBar, top, position.z), mark, 0x18,
                                 std::u16string(1, kFoldMark));
}

/*
 * Draws a framed background with its title near the top edge, then whatever the base class
 * renders, which therefore lands above both. The frame is owned here and serves as the skin.
 */
#include "widgets/Panel.h"

#include "appdata/Global.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/Quad.h"
#include "media/TextPlacementLog.h"
#include "widgets/NineSlicePanel.h"

namespace {

constexpr int32_t kBorder = 25;
constexpr float kTitleDrop = 30;
constexpr UColor kTitleColour = 0xFF408040;

}  // namespace

Panel::Panel(float x, float y, float z, float width, float height, bool hasTitleBar, const std::u16string& title_)
    : title(title_),
      frame(std::make_unique<NineSlicePanel>(
          FIND_RESOURCE(Quad, hasTitleBar ? u"gui-game-panel:2" : u"gui-game-panel:0")))
{
    frame->setBorders(kBorder, kBorder, kBorder, kBorder);
    // The size must follow the borders, because setting borders restores the natural size.
    frame->setSize(width, height);
    setSkin(frame.get());
    setPosition(V3(x, y, z));
}

Panel::~Panel() = default;

void Panel::render()
{
    if (bHidden) {
        return;
    }
    Renderable::render();
    TextPlacementLog::noteCover(*this, V3(-frame->width / 2, frame->height / 2, 0), frame->width, frame->height);
    // A panel at y 0 that is 400 high has its title at 200 - 30 = 170.
    global->fontMedium->drawText(V3(position.x, position.y + frame->height / 2 - kTitleDrop, position.z), kTitleColour,
                                 0x14, title);
    VyrBase::render();
}

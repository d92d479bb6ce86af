/*
 * Gives each style number its own texture, using the number as the index into a table. Tab styles
 * also replace the item's borders before the frames are built.
 */
#include "widgets/GUIthemeStandard.h"

#include <array>

#include "core/ErrorManager.h"
#include "widgets/GUIitem.h"

namespace {

constexpr int32_t kThickFrameStyle = 3;
constexpr int32_t kFirstTabStyle = 10;
constexpr int32_t kThickFrameMargin = 2;
constexpr std::array<int32_t, 4> kTabBorders{10, 5, 5, 10};

// The position is the style number, so entries must keep their order; the range check follows the
// table's size.
constexpr std::array<const char16_t*, 12> kStyleTextures{
    nullptr,
    u"gui-invisible",
    u"gui-standard-generic",
    u"gui-standard-thickframe",
    u"gui-standard-thinframe",
    u"gui-standard-groove",
    u"gui-standard-panel-bevelinner",
    u"gui-standard-editbox",
    u"gui-standard-button",
    u"gui-standard-button-nogroove",
    u"gui-standard-tab",
    u"gui-standard-tab-selected",
};

}  // namespace

GUIthemeStandard::GUIthemeStandard(FontQuad* font_) : GUItheme(20, 3, 1, 5, font_) {}

void GUIthemeStandard::setStyle(GUIitem& item, int32_t style)
{
    if (style < 0 || style >= static_cast<int32_t>(kStyleTextures.size())) {
        fatalAt(u"Unhandled style", u"src\\GUIthemeStandard", __FILE__, __LINE__);
    }
    if (style >= kFirstTabStyle) {
        // Must come before applyTexture, since setFrames cuts the panels with the borders the item
        // has at that moment.
        item.borders = kTabBorders;
    }
    applyTexture(item, kStyleTextures[static_cast<size_t>(style)]);
    if (style == kThickFrameStyle) {
        frameMargin = kThickFrameMargin;
    }
}

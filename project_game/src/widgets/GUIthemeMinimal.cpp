/*
 * Maps twelve style numbers onto three outcomes: 0 takes the frames away, 1 uses the invisible
 * texture and 2 to 11 share the generic one.
 */
#include "widgets/GUIthemeMinimal.h"

#include "core/ErrorManager.h"
#include "widgets/GUIitem.h"

namespace {
constexpr int32_t kLastStyle = 11;
}

GUIthemeMinimal::GUIthemeMinimal(FontQuad* font_) : GUItheme(10, 1, 0, 3, font_) {}

void GUIthemeMinimal::setStyle(GUIitem& item, int32_t style)
{
    if (style < 0 || style > kLastStyle) {
        fatalAt(u"Unhandled style", u"src\\GUIthemeMinimal", __FILE__, __LINE__);
    }
    const char16_t* const kTextures[] = {nullptr, u"gui-invisible", u"gui-minimal-generic"};
    applyTexture(item, kTextures[style < 2 ? style : 2]);
}

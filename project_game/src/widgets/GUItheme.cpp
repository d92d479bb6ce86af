/*
 * Holds the measures items copy and turns a style's texture name into frames by looking it up and
 * passing it to the item's setFrames.
 */
#include "widgets/GUItheme.h"

#include "core/ResourceManager.h"
#include "media/Texture.h"
#include "widgets/GUIitem.h"

GUItheme::GUItheme(int32_t itemHeight_, int32_t captionGap_, int32_t frameMargin_, int32_t border, FontQuad* font_)
    : itemHeight(itemHeight_),
      captionGap(captionGap_),
      frameMargin(frameMargin_),
      borders{border, border, border, border},
      font(font_)
{}

void GUItheme::applyTexture(GUIitem& item, const char16_t* textureName)
{
    item.setFrames(textureName ? FIND_RESOURCE(Texture, textureName) : nullptr);
}

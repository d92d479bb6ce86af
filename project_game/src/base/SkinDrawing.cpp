/*
 * Draws a skin at once by setting up a local Renderable, which is gone when the call returns.
 */
#include "base/SkinDrawing.h"

#include "core/ResourceManager.h"
#include "media/Renderable.h"
#include "media/Skin.h"

void drawSkinAt(const char16_t* skin, const V3& at, const V3& scale, UColor color)
{
    Renderable sprite;
    sprite.setSkin(FIND_RESOURCE(Skin, skin));
    sprite.setPosition(at);
    sprite.setScale(scale);
    sprite.color = color;
    sprite.render();
}

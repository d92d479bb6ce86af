/*
 * Draws the plain ship darkened and the paint pattern over it in full colour, both from the middle
 * frame of their textures and at the swatch's transform.
 */
#include "frontend/MenuItemPaintjob.h"

#include <numbers>

#include "core/ResourceManager.h"
#include "media/Texture.h"

namespace {

constexpr UColor kSwatchGreen = 0xFF408040;
constexpr UColor kShipShadow = 0x80000000;
constexpr float kPictureScale = 0.5f;

void drawMiddleFrame(const Matrix4& parent, Texture* texture, UColor colour)
{
    Renderable picture;
    picture.parentMatrix = parent;
    picture.rotation.z = std::numbers::pi_v<float> / 2;
    picture.scale = V3(kPictureScale, kPictureScale, 1);
    // Integer division: 16 frames give index 8, a single frame index 0. The texture must have at
    // least one.
    picture.setSkin(texture->skins[texture->skins.size() / 2]);
    picture.color = colour;
    picture.onXformChanged();
    picture.render();
}

}  // namespace

MenuItemPaintjob::MenuItemPaintjob(bool enabled_, uint32_t& target_, uint32_t value_,
                                   const std::u16string& paintTextureName)
    : MenuItemColorSwatch(enabled_, target_, value_), shipTexture(FIND_RESOURCE(Texture, u"spaceshipClassicPlain"))
{
    // Without a name paintTexture stays null and drawPicture leaves the ship bare.
    if (!paintTextureName.empty()) {
        paintTexture = FIND_RESOURCE(Texture, paintTextureName);
    }
    color = kSwatchGreen;
}

void MenuItemPaintjob::drawPicture()
{
    drawMiddleFrame(xform, shipTexture, kShipShadow);
    if (paintTexture) {
        drawMiddleFrame(xform, paintTexture, 0xFFFFFFFF);
    }
}

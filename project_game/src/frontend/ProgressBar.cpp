/*
 * Draws a bar in two steps: the background frame as the item's own skin, then a private quad cut
 * from the fill frame in proportion to the value. The texture's frames are just read; the private
 * quad is recut at each render.
 */
#include "frontend/ProgressBar.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Matrix4.h"
#include "core/Vyr.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"
#include "platform/gfx/GfxDevice.h"

namespace {

Quad* frameOf(Texture* texture, int32_t frame)
{
    // The index must name an existing frame, and that frame must be a Quad, because the cut needs
    // its source rectangle.
    VYR_CHECK(texture && frame >= 0 && frame < static_cast<int32_t>(texture->skins.size()));
    auto* quad = dynamic_cast<Quad*>(texture->skins[static_cast<size_t>(frame)]);
    VYR_CHECK(quad);
    return quad;
}

}  // namespace

ProgressBar::ProgressBar(Texture* texture_, int32_t backgroundFrame, int32_t fillFrame_, bool vertical_)
    : texture(texture_), fillFrame(frameOf(texture_, fillFrame_)), vertical(vertical_), fill(std::make_unique<Quad>())
{
    setSkin(frameOf(texture_, backgroundFrame));
    fill->pTexture = texture;
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::setValue(float newValue) { value = std::clamp(newValue, 0.0f, 1.0f); }

void ProgressBar::render()
{
    Renderable::render();
    if (bHidden || !bVisible || value <= 0) {
        return;
    }
    texture->ensureLoaded();
    const Quad& f = *fillFrame;
    const int32_t width = f.sourceRight - f.sourceLeft;
    const int32_t height = f.sourceBottom - f.sourceTop;
    // The shown part keeps its place in the frame: shift it from the frame's centre to its start.
    V3 shift;
    if (vertical) {
        const auto shown = static_cast<int32_t>(static_cast<float>(height) * value);
        // The arguments run left, top, bottom, right. Raising the top edge keeps the lower part: a
        // frame 50 high at 0.25 shows its last 12 rows, the fraction being dropped.
        fill->setTextureRect(f.sourceLeft, f.sourceBottom - shown, f.sourceBottom, f.sourceRight);
        shift.y = (fill->height - f.height) / 2;
    } else {
        const auto shown = static_cast<int32_t>(static_cast<float>(width) * value);
        fill->setTextureRect(f.sourceLeft, f.sourceTop, f.sourceBottom, f.sourceLeft + shown);
        // A quad is drawn around its centre. With 40 of 100 shown the shift is -30, so the left
        // edge stays at -50.
        shift.x = (fill->width - f.width) / 2;
    }
    vyr->pVyrGraphics->dxDevice->setTransform(GfxTransform::World, Matrix4::translation(shift) * xform);
    fill->draw(this);
}

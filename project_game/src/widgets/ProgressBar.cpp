/*
 * Shows a value by cutting the fill picture instead of stretching it. The fill is a separate
 * renderable with a quad of its own, so the texture's shared frames stay unchanged, and it hangs
 * on the bar's transform.
 */
#include "widgets/ProgressBar.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "media/Quad.h"
#include "media/Texture.h"

namespace {

constexpr int32_t kAnchorBottomCentre = 2;
constexpr int32_t kAnchorLeftMiddle = 4;

}  // namespace

ProgressBar::ProgressBar(Texture* texture_, int32_t backgroundFrame, int32_t fillFrame_, bool vertical_)
    : texture(texture_), fillFrame(fillFrame_), vertical(vertical_)
{
    const Quad* f = frame(fillFrame);
    if (backgroundFrame >= 0) {
        setSkin(frame(backgroundFrame));
    }
    auto* quad = new Quad();
    quad->pTexture = texture;
    fill.bOwnsSkin = true;
    fill.setSkin(quad);
    // The fill starts at the edge from which it grows, measured by the full fill frame and not by
    // the background.
    fill.setPosition(vertical ? V3(0, -f->height / 2, 0) : V3(-f->width / 2, 0, 0));
    setValue(0);
}

Quad* ProgressBar::frame(int32_t index) const
{
    VYR_CHECK(texture && index >= 0 && index < static_cast<int32_t>(texture->skins.size()));
    auto* quad = dynamic_cast<Quad*>(texture->skins[static_cast<size_t>(index)]);
    VYR_CHECK(quad);
    return quad;
}

void ProgressBar::setValue(float newValue)
{
    value = std::clamp(newValue, 0.0f, 1.0f);
    const Quad& f = *frame(fillFrame);
    auto& quad = *static_cast<Quad*>(fill.pSkin);
    if (vertical) {
        // The cut moves up from the bottom in whole pixels: bottom 100, top 20 and value 0.25 give
        // 100 - 20 = 80.
        const auto top = f.sourceBottom + static_cast<int32_t>(value * static_cast<float>(f.sourceTop - f.sourceBottom));
        quad.setTextureRect(f.sourceLeft, top, f.sourceBottom, f.sourceRight);
    } else {
        const auto right = f.sourceLeft + static_cast<int32_t>(value * static_cast<float>(f.sourceRight - f.sourceLeft));
        quad.setTextureRect(f.sourceLeft, f.sourceTop, f.sourceBottom, right);
    }
    // The anchor is set after the cut so that the starting edge stays in place while the quad's
    // size changes.
    quad.setAnchor(vertical ? kAnchorBottomCentre : kAnchorLeftMiddle);
    fill.onXformChanged();
}

void ProgressBar::onXformChanged()
{
    Renderable::onXformChanged();
    fill.setParentMatrix(xform);
}

void ProgressBar::render()
{
    if (bHidden) {
        return;
    }
    Renderable::render();
    // The bar's colour is passed on at each draw, so tinting the bar tints the fill too.
    fill.color = color;
    fill.render();
}

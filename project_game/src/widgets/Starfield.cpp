/*
 * Scrolls an offset by a speed and a direction, then covers the camera's visible rectangle with
 * copies of one skin shifted back by that offset. The tick keeps the offset within a single
 * picture, which lets drawing start at most one extra tile outside the view. Both tick and drawing
 * read the skin's size, so a skin must be set before either runs; the constructor picks the
 * default one.
 */
#include "widgets/Starfield.h"

#include <array>
#include <cmath>
#include <numbers>

#include "appdata/Global.h"
#include "scene/Context.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/ImmediateDraw.h"
#include "media/Skin.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"

namespace {

constexpr float kRate = 0.25f;
constexpr InterpolationCurve kLinear = InterpolationCurve::Linear;
constexpr int32_t kScreenshotKey = 0x43;
constexpr int32_t kRightShift = 0x36;
constexpr std::array<const char16_t*, 5> kStyles{u"starfieldZVF:0", u"starfieldZVG:0", u"starfieldZVH:0",
                                                 u"starfieldZVJ:0", u"starfieldZVK:0"};

// x modulo the size, in [0, size).
float wrap(float x, float size)
{
    const float r = std::fmod(x, size);
    // fmod keeps the sign of x, so scrolling backwards needs this: -10 with size 512 becomes 502.
    return r < 0 ? r + size : r;
}

// The first tile edge at or before the view's edge, minus the scroll.
float firstEdge(float edge, float tile, float scroll)
{
    float index = std::trunc(edge / tile);
    if (edge < 0) {
        // Truncation rounds toward zero, which for a negative edge would start inside the view.
        // With edge -400, tile 512 and scroll 100, the index goes from 0 to -1 and the start is
        // -612, left of the edge.
        index -= 1;
    }
    return index * tile - scroll;
}

}  // namespace

Starfield::Starfield(bool hyperspaceLayer)
    : speed(kLinear, kRate, false), direction(kLinear, kRate, true), layer(hyperspaceLayer)
{
    direction.setValue(std::numbers::pi_v<float> / 2);
    setStyle(kDefaultStyle);
}

void Starfield::setStyle(int32_t newStyle)
{
    style = newStyle;
    const char16_t* name = nullptr;
    if (layer) {
        // The hyperspace layer has one picture, so the style is stored but does not affect it.
        name = u"starfieldHyperspace:0";
    } else if (newStyle >= 0 && newStyle < static_cast<int32_t>(kStyles.size())) {
        name = kStyles[static_cast<size_t>(newStyle)];
    }
    if (name) {
        setSkin(FIND_RESOURCE(Skin, name));
    }
}

void Starfield::tick(double time, double dt)
{
    // Both values advance first, so this tick's movement uses the new speed and direction.
    speed.tick(time, dt);
    direction.tick(time, dt);
    const float distance = speed.value * static_cast<float>(dt);
    scrollOffset += V3(std::cos(direction.value), std::sin(direction.value), 0) * distance;
    scrollOffset.x = wrap(scrollOffset.x, pSkin->width);
    scrollOffset.y = wrap(scrollOffset.y, pSkin->height);
}

bool Starfield::isDrawn() const
{
    if (vyr->pVyrGraphics->bMaskPass || (color >> 24) == 0) {
        return false;
    }
    return !layer || global->gameConfiguration.get(GameConfiguration::Option::Detail) != 0;
}

void Starfield::render()
{
    if (!isDrawn() || !vyr->currentContext) {
        return;
    }
    const Camera::Rect r = vyr->currentContext->camera->getVisibleRect(0);
    const VyrInput& input = *vyr->pInput;
    // While this key combination registers, the stars give way to a plain opaque black background.
    if (input.isKeyPressed(kScreenshotKey) && input.isDown(kRightShift)) {
        drawFilledRect(r.left, r.top, r.right, r.bottom, 0xFF000000);
        return;
    }
    drawTiles(r.left, r.top, r.right, r.bottom);
}

void Starfield::drawTiles(float left, float top, float right, float bottom)
{
    const float tw = pSkin->width * scale.x;
    const float th = pSkin->height * scale.y;
    // The loop walks tile corners; each picture's bottom-left corner goes on one, whatever the skin's anchor
    // (the data anchors the star pictures at that corner).
    const float toCornerX = tw / 2 + pSkin->origin.x * scale.x;
    const float toCornerY = th / 2 + pSkin->origin.y * scale.y;
    for (float y = firstEdge(bottom, th, scrollOffset.y); y < top; y += th) {
        for (float x = firstEdge(left, tw, scrollOffset.x); x < right; x += tw) {
            // The object itself serves as the brush: its position is overwritten for every tile
            // and the transform refreshed before drawing, so a position set by the owner does not
            // survive.
            position = V3(x + toCornerX, y + toCornerY, 0);
            onXformChanged();
            Renderable::render();
        }
    }
}

/*
 * Moves a fade level toward its target and draws it as concentric black rings. Each ring thickens
 * inward and outward from its own centre line, and outer rings start later than inner ones.
 * Neighbouring rings share their full-size edges, so at level 1 they join into a solid disc that
 * reaches the screen's corners.
 */
#include "scene/ScreenFade.h"

#include <algorithm>
#include <cmath>

#include "core/MathConstants.h"
#include "core/Vyr.h"
#include "media/VertexBuffer.h"
#include "media/VyrGraphics.h"
#include "platform/gfx/GfxDevice.h"

namespace {

constexpr int32_t kSegments = 32;
constexpr float kFirstRadius = 10;
constexpr float kFirstWidth = 20;
constexpr float kWidthGrowth = 1.5f;
// Ring i starts closing at level 0.1 i.
constexpr float kRingDelay = 0.1f;
constexpr float kSoftEdge = 0.25f;
constexpr UColor kBlack = 0xFF000000;
constexpr UColor kClear = 0x00000000;

}  // namespace

void ScreenFade::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    const auto step = static_cast<float>(kFadeRate * dt);
    // The min and max stop the level exactly on its target, which lets render test for zero
    // exactly. A full fade takes a third of a second.
    fadeLevel =
        fadeLevel < fadeTarget ? std::min(fadeLevel + step, fadeTarget) : std::max(fadeLevel - step, fadeTarget);
}

void ScreenFade::render()
{
    if (fadeLevel == 0) {
        return;
    }
    const VyrGraphics& graphics = *vyr->pVyrGraphics;
    const int32_t hw = graphics.virtualWidth / 2;
    const int32_t hh = graphics.virtualHeight / 2;
    const float reach = std::sqrt(static_cast<float>(hw * hw + hh * hh));
    const bool soft = graphics.bTextShadow;
    // Untextured draws take the object's colour through the render states: black, not the white texel.
    color = kBlack;
    setRenderStates();
    graphics.dxDevice->setTransform(GfxTransform::World, Matrix4::translation(position));
    float centre = kFirstRadius;
    float width = kFirstWidth;
    // Rings are added until one would begin beyond the corner distance. On a 640 by 480 screen
    // that is 400: the rings span 0 to 20, 20 to 50, 50 to 95 and so on, and the sixth ends past
    // 415.
    for (int32_t i = 0; centre - width / 2 <= reach; ++i) {
        const float start = kRingDelay * static_cast<float>(i);
        if (start < fadeLevel) {
            // Rescales the rest of the fade to 0 to 1, so late rings still close by level 1. At
            // level 0.55 the second ring, starting at 0.1, is half closed and spans 27.5 to 42.5.
            const float k = (fadeLevel - start) / (1 - start);
            const float inner = centre - k * width / 2;
            const float outer = centre + k * width / 2;
            drawRing(inner, outer, kBlack, kBlack, false);
            if (soft) {
                const float edge = kSoftEdge * (outer - inner);
                drawRing(inner, inner - edge, kBlack, kClear, true);
                drawRing(outer, outer + edge, kBlack, kClear, true);
            }
        }
        const float next = width * kWidthGrowth;
        centre += width / 2 + next / 2;
        width = next;
    }
}

void ScreenFade::drawRing(float from, float to, UColor a, UColor b, bool blend)
{
    VertexBuffer strip(2 * (kSegments + 1));
    Vertex* v = strip.pVertices.get();
    for (int32_t s = 0; s <= kSegments; ++s) {
        // The modulo gives the last pair of vertices the very angle of the first, closing the ring
        // without a seam.
        const float angle = kTwoPi * static_cast<float>(s % kSegments) / kSegments;
        const float c = std::cos(angle);
        const float sn = std::sin(angle);
        *v++ = {from * c, from * sn, 0, a, 0, 0};
        *v++ = {to * c, to * sn, 0, b, 0, 0};
    }
    strip.upload();
    GfxRenderStates& states = vyr->pVyrGraphics->dxDevice->renderStates();
    const bool blending = states.alphaBlend;
    states.alphaBlend = blend;
    strip.draw(nullptr, VertexBuffer::TRIANGLESTRIP, 0, -1);
    states.alphaBlend = blending;
}

/*
 * Builds a textured beam on a quad of its own and hangs two flares on it as children. Each tick
 * shifts the quad's texture coordinates, flickers the flares and lowers the beam's alpha until it
 * reaches 0.
 */
#include "effects/LaserBeamVisual.h"

#include <algorithm>
#include <cmath>

#include "core/LerpFunctions.h"
#include "base/EffectSupport.h"
#include "media/Quad.h"
#include "media/Texture.h"

LaserBeamVisual::LaserBeamVisual(float x, float y, float z, float length, float angle, int32_t level)
    : scrollRate(static_cast<float>(level + 1) * 0.5f)
{
    Texture* sheet = findSheet(u"laser");
    const auto* frame = static_cast<const Quad*>(sheet->skins[static_cast<size_t>(level)]);
    // A quad of its own lets tick change the vertices without touching the sheet's frame;
    // bOwnsSkin below hands over its ownership.
    auto* quad = new Quad();
    quad->pTexture = sheet;
    quad->pixelMapped = true;
    // The random shift of up to half a frame either way makes beams start at different places in
    // the texture.
    quad->pixelOffsetX = -frame->width / 2 + frame->width * randomFraction();
    quad->pixelOffsetY =
        static_cast<float>(-((frame->sourceTop + frame->sourceBottom) / 2) / std::max(sheet->scaleFactor, 1));
    quad->setSize(length, frame->height);
    // Anchor 4 puts the beam's start at its position, so the far flare belongs length further
    // along the angle.
    quad->setAnchor(4);
    setSkin(quad);
    bOwnsSkin = true;
    position = V3(x, y, z);
    rotation = V3(0, 0, angle);
    onXformChanged();
    startFlare = addFlare(V3(x, y, z));
    endFlare = addFlare(V3(x + std::cos(angle) * length, y + std::sin(angle) * length, z));
}

Renderable* LaserBeamVisual::addFlare(const V3& at)
{
    auto* flare = new Renderable();
    flare->setSkin(findFrame(u"flareSmall:2"));
    flare->setPosition(at);
    addChild(flare);
    return flare;
}

void LaserBeamVisual::tick(double time, double dt)
{
    // Higher levels scroll faster: scrollRate is 0.5 at level 0 and 2 at level 3.
    const float step = static_cast<float>(dt) * 0.5f * scrollRate;
    for (int i = 0; i < pSkin->vertexBuffer.vertices; ++i) {
        pSkin->vertexBuffer.pVertices[static_cast<size_t>(i)].u -= step;
    }
    pSkin->vertexBuffer.upload();
    const auto a = static_cast<float>(timeInState);
    startFlare->setScale(V3(1, 1, 1) * (remapClamped(scrollRate + 0.8f, 0, 0, 0.2f, a) * (randomFraction() * 0.5f + 0.75f)));
    endFlare->setScale(V3(1, 1, 1) * (remapClamped(scrollRate * 2, 0, 0, 0.2f, a) * (randomFraction() * 0.5f + 0.75f)));
    const float w = clamp01(a / static_cast<float>(kLife));
    // The fade starts slowly: at 0.1 s, half the life, alpha is still 191.
    const auto alpha = static_cast<int32_t>(255 * (1 - w * w));
    color = withAlpha(color, alpha);
    if (alpha == 0) {
        bPendingDelete = true;
    }
    VyrBase::tick(time, dt);
}

void LaserBeamVisual::render()
{
    Renderable::render();
    VyrBase::render();
}

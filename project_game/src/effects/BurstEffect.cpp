/*
 * Wraps a frame around a ring mesh and reshapes that mesh every tick from the age of the effect.
 * The constructor builds the mesh at a resolution chosen by the graphics detail and hands its
 * ownership to the Renderable; tick then computes both edges through edge(), uploads the vertices
 * and sets the alpha.
 */
#include "effects/BurstEffect.h"

#include <algorithm>
#include <utility>

#include "base/EffectSupport.h"
#include "effects/MeshSkin.h"
#include "media/Quad.h"

VYR_REGISTER_ABSTRACT(BurstEffect, Renderable);

BurstEffect::BurstEffect(const Quad* reference, int32_t repeats, float x, float y, float z, uint32_t colour,
                         float radius, double startFraction, double rate)
    : radius(radius), startFraction(startFraction), rate(rate), mesh(new MeshSkin())
{
    if (graphicsDetail() != 0) {
        mesh->init(64, 6);
    } else {
        mesh->init(32, 2);
    }
    mesh->setFromQuad(reference, false, false, false);
    mesh->setTextureMapping(0, 0, reference->width * static_cast<float>(repeats), -1, false);
    pSkin = mesh;
    bOwnsSkin = true;
    position = V3(x, y, z);
    color = colour;
    onXformChanged();
}

float BurstEffect::edge(double t) const
{
    const double x = std::clamp(t, 0.0, 1.0);
    return radius * static_cast<float>(eased ? 1 - (1 - x) * (1 - x) : x);
}

void BurstEffect::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const double p = rate * timeInState;
    if (p >= 1) {
        bPendingDelete = true;
    }
    const double t = reverse ? 1 - p : p;
    // With a start fraction of 0.5 and t = 0.75, u is 0.5, so a radius of 100 without easing gives
    // edges at 50 and 75. Before the start fraction u is negative and edge() clamps it to the
    // centre; a fraction of 1 would divide by zero.
    const double u = startFraction == 1 ? 0 : (t - startFraction) / (1 - startFraction);
    float inner = edge(u);
    float outer = edge(t);
    if (reverse) {
        std::swap(inner, outer);
    }
    mesh->wrapToRing(inner, outer);
    mesh->updateVertexBuffer();
    // Alpha falls with the square of t, to 191 at the halfway point.
    const double faded = std::clamp(t, 0.0, 1.0);
    color = withAlpha(color, static_cast<int32_t>(255 - 255 * faded * faded));
    onXformChanged();
}

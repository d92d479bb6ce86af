/*
 * Lays four corners out for a length and then shifts their u in place to scroll. The reference
 * must stay alive, as setLength reads its height each time.
 */
#include "effects/BeamSkin.h"

#include "media/Texture.h"

VYR_REGISTER(BeamSkin, Quad);

BeamSkin::BeamSkin(const Quad* _reference, float _scrollSpeed)
    : scrollSpeed(_scrollSpeed)
    , reference(_reference)
{
    copyTextureFrom(*reference);
}

void BeamSkin::setLength(float length)
{
    width = length;
    height = reference->height;
    const float xs[4] = {-length / 2, length / 2, -length / 2, length / 2};
    const float ys[4] = {height / 2, height / 2, -height / 2, -height / 2};
    const float vs[4] = {uvTop, uvTop, uvBottom, uvBottom};
    Vertex* v = vertexBuffer.pVertices.get();
    for (int i = 0; i < 4; ++i) {
        // U follows the distance in pixels, so a longer beam repeats the texture instead of
        // stretching it: with no pixel offset, 512 units on a texture 128 wide run from -2 to 2,
        // four repeats.
        v[i] = {xs[i], ys[i], 0, 0xFFFFFFFF, (xs[i] - pixelOffsetX) / static_cast<float>(pTexture->width), vs[i]};
    }
    vertexBuffer.upload();
}

void BeamSkin::tick(double, double dt)
{
    for (int i = 0; i < vertexBuffer.vertices; ++i) {
        vertexBuffer.pVertices[static_cast<size_t>(i)].u += scrollSpeed * static_cast<float>(dt);
    }
    vertexBuffer.upload();
}

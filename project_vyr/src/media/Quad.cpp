/*
 * Keeps four vertices in step with a size and a source rectangle. setTextureRect turns texture
 * pixels into texture coordinates, derives the size from them and ends in setSize, which rewrites
 * and uploads the vertices. The texture has to be set before that chain starts.
 */
#include "media/Quad.h"

#include <cmath>

#include "media/Renderable.h"
#include "media/Texture.h"

VYR_REGISTER(Quad, Skin);

Quad::Quad()
{
    vertexBuffer.resize(4);
}

void Quad::setSize(float w, float h)
{
    width = w;
    height = h;
    // Corners run top left, top right, bottom left, bottom right, the order a strip needs, centred
    // on the origin with y upwards.
    const float xs[4] = {-w / 2, w / 2, -w / 2, w / 2};
    const float ys[4] = {h / 2, h / 2, -h / 2, -h / 2};
    const float us[4] = {uvLeft, uvRight, uvLeft, uvRight};
    const float vs[4] = {uvTop, uvTop, uvBottom, uvBottom};
    Vertex* v = vertexBuffer.pVertices.get();
    for (int i = 0; i < 4; ++i) {
        v[i] = {xs[i], ys[i], 0, 0xFFFFFFFF, us[i], vs[i]};
        if (pixelMapped && pTexture != nullptr) {
            // One texel per logical pixel; the offset scrolls the texture.
            v[i].u = (xs[i] - pixelOffsetX) / static_cast<float>(pTexture->width);
            // The sign of y is turned because v grows downwards while y grows upwards.
            v[i].v = (-ys[i] - pixelOffsetY) / static_cast<float>(pTexture->height);
        }
    }
    vertexBuffer.upload();
}

void Quad::setTextureRect(int32_t left, int32_t top, int32_t bottom, int32_t right)
{
    sourceLeft = left;
    sourceTop = top;
    sourceBottom = bottom;
    sourceRight = right;
    const Texture::UVRect uv = pTexture->getUVRect(left, top, bottom, right);
    uvLeft = uv.left;
    uvTop = uv.top;
    uvRight = uv.right;
    uvBottom = uv.bottom;
    updateSizeFromTexture();
}

void Quad::copyTextureFrom(const Quad& reference)
{
    // Comes first because setTextureRect reads the texture through this pointer.
    pTexture = reference.pTexture;
    setTextureRect(reference.sourceLeft, reference.sourceTop, reference.sourceBottom, reference.sourceRight);
}

void Quad::updateSizeFromTexture()
{
    setSize((uvRight - uvLeft) * static_cast<float>(pTexture->width),
            std::fabs(uvTop - uvBottom) * static_cast<float>(pTexture->height));
}

void Quad::draw(Renderable* renderable)
{
    vertexBuffer.pVertices[0].color = renderable->color;
    vertexBuffer.draw(pTexture, VertexBuffer::TRIANGLESTRIP, 0, -1);
}

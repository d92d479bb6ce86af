/*
 * Builds a resizable frame as a grid of vertices, whose positions come from the size and whose
 * texture coordinates come from the borders. Changing borders or size rebuilds and uploads the
 * whole grid, and drawing then only picks the rows to show.
 */
#include "widgets/NineSlicePanel.h"

#include <cmath>

#include "media/PixelFactor.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"

namespace {

constexpr int32_t kColumns = 4;
constexpr int32_t kRowVertices = 2 * kColumns;
constexpr int32_t kRows = 3;

}  // namespace

NineSlicePanel::NineSlicePanel(Quad* source_) : source(source_)
{
    vertexBuffer.resize(kRows * kRowVertices);
    setBorders(0, 0, 0, 0);
}

void NineSlicePanel::setBorders(int32_t left, int32_t top, int32_t bottom, int32_t right)
{
    borders = {left, top, bottom, right};
    // Borders are logical pixels while the source rectangle is in texture pixels: at a factor of 2
    // a border of 25 cuts 50 source pixels but is still drawn 25 wide.
    const int32_t k = pixelFactor();
    const Texture::UVRect uv = source->pTexture->getUVRect(source->sourceLeft + left * k, source->sourceTop + top * k,
                                                           source->sourceBottom - bottom * k,
                                                           source->sourceRight - right * k);
    innerUV = {uv.left, uv.top, uv.right, uv.bottom};
    resetSize();
}

float NineSlicePanel::naturalWidth() const
{
    return (source->uvRight - source->uvLeft) * static_cast<float>(source->pTexture->width);
}

float NineSlicePanel::naturalHeight() const
{
    return std::fabs(source->uvTop - source->uvBottom) * static_cast<float>(source->pTexture->height);
}

void NineSlicePanel::resetSize() { setSize(naturalWidth(), naturalHeight()); }

void NineSlicePanel::setSize(float w, float h)
{
    width = w > 0 ? w : naturalWidth();
    height = h > 0 ? h : naturalHeight();
    buildVertices();
}

void NineSlicePanel::buildVertices()
{
    // A width of 256 with side borders of 25 gives the columns -128, -103, 103 and 128. The width
    // should be at least both side borders together, or the inner columns cross; the same goes for
    // the height.
    const auto [l, t, b, r] = borders;
    const float xs[kColumns] = {-width / 2, -width / 2 + static_cast<float>(l), width / 2 - static_cast<float>(r), width / 2};
    const float ys[kRows + 1] = {height / 2, height / 2 - static_cast<float>(t), static_cast<float>(b) - height / 2, -height / 2};
    const float us[kColumns] = {source->uvLeft, innerUV[0], innerUV[2], source->uvRight};
    const float vs[kRows + 1] = {source->uvTop, innerUV[1], innerUV[3], source->uvBottom};
    Vertex* v = vertexBuffer.pVertices.get();
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            // Each column adds an upper and a lower vertex, so a row's eight vertices form one
            // strip of three cells.
            for (int32_t edge = 0; edge < 2; ++edge) {
                *v++ = {xs[column], ys[row + edge], 0, 0xFFFFFFFF, us[column], vs[row + edge]};
            }
        }
    }
    vertexBuffer.upload();
}

void NineSlicePanel::draw(Renderable* renderable)
{
    vertexBuffer.pVertices[0].color = renderable->color;
    // Without top and bottom borders the outer rows have no height, so skipping them loses
    // nothing.
    const bool threeSlice = borders[1] == 0 && borders[2] == 0;
    for (int32_t row = threeSlice ? 1 : 0; row < (threeSlice ? 2 : kRows); ++row) {
        vertexBuffer.draw(source->pTexture, VertexBuffer::TRIANGLESTRIP, row * kRowVertices, kRowVertices);
    }
}

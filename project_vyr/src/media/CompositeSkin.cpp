/*
 * Builds one centred vertex buffer for a grid of quads and draws it cell by cell. rebuild copies
 * sizes and texture coordinates out of the quads, so it must run again when those change, while
 * draw reads each quad's texture afresh.
 */
#include "media/CompositeSkin.h"

#include "media/Quad.h"
#include "media/Renderable.h"

void CompositeSkin::rebuild()
{
    width = 0;
    height = 0;
    // The first row gives the width and the first column the height, so columns need equal widths
    // and rows equal heights. Widths 256 and 44 give 300, with cells starting at x -150 and 106.
    for (int32_t c = 0; c < columns; ++c) {
        width += children[static_cast<size_t>(c)]->width;
    }
    for (int32_t r = 0; r < rows; ++r) {
        height += children[static_cast<size_t>(r * columns)]->height;
    }
    Vertex* v = vertexBuffer.pVertices.get();
    float y = height / 2;
    for (int32_t r = 0; r < rows; ++r) {
        float x = -width / 2;
        float rowHeight = 0;
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t i = r * columns + c;
            const Quad& q = *children[static_cast<size_t>(i)];
            Vertex* cell = v + 4 * i;
            cell[0] = {x, y, 0, 0xFFFFFFFF, q.uvLeft, q.uvTop};
            cell[1] = {x + q.width, y, 0, 0xFFFFFFFF, q.uvRight, q.uvTop};
            cell[2] = {x, y - q.height, 0, 0xFFFFFFFF, q.uvLeft, q.uvBottom};
            cell[3] = {x + q.width, y - q.height, 0, 0xFFFFFFFF, q.uvRight, q.uvBottom};
            x += q.width;
            rowHeight = q.height;
        }
        y -= rowHeight;
    }
    vertexBuffer.upload();
}

void CompositeSkin::draw(Renderable* renderable)
{
    vertexBuffer.pVertices[0].color = renderable->color;
    for (int32_t i = 0; i < cells; ++i) {
        vertexBuffer.draw(children[static_cast<size_t>(i)]->pTexture, VertexBuffer::TRIANGLESTRIP, 4 * i, 4);
    }
}

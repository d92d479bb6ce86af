/*
 * Draws simple shapes by turning each one into a list of coloured points that lives for a single
 * call. The public functions differ only in the points they list and the primitive type they
 * choose; drawPoints then fills a vertex buffer at z 0, uploads it and resets the world transform.
 * The last step sets the texture stage for the draw, unless a mask pass is running. Nothing here
 * puts the world transform back, so it is still the identity after a shape.
 */
#include "media/ImmediateDraw.h"

#include <initializer_list>
#include <utility>

#include "core/Vyr.h"
#include "media/VertexBuffer.h"
#include "media/VyrGraphics.h"

namespace {

struct Point {
    float x;
    float y;
    UColor color;
};

// The shapes take their colour from their vertices alone, whatever stage the draw before left behind (an
// opaque white sprite selects its texture only, which would draw the shape white); the mask pass keeps its
// own stage. The stage's second arguments go back to what they were, so that the draws after a shape still take
// their factor.
void drawInVertexColours(VyrGraphics& graphics, VertexBuffer& buffer, int32_t type)
{
    if (graphics.bMaskPass) {
        buffer.draw(nullptr, type, 0, -1);
        return;
    }
    // A reference, so the assignments below change the device's own states; the two arguments are
    // copied first because they are overwritten. The two operations are not saved and stay at
    // SelectArg2 after the draw.
    GfxRenderStates& states = graphics.dxDevice->renderStates();
    const GfxTextureArg colourArg = states.colorArg2;
    const GfxTextureArg alphaArg = states.alphaArg2;
    states.colorOp = states.alphaOp = GfxTextureOp::SelectArg2;
    states.colorArg2 = states.alphaArg2 = GfxTextureArg::Diffuse;
    buffer.draw(nullptr, type, 0, -1);
    states.colorArg2 = colourArg;
    states.alphaArg2 = alphaArg;
}

void drawPoints(const Point* points, size_t count, int32_t type)
{
    VertexBuffer buffer(static_cast<int32_t>(count));
    Vertex* v = buffer.pVertices.get();
    for (const Point* p = points; p != points + count; ++p) {
        *v++ = {p->x, p->y, 0, p->color, 0, 0};
    }
    buffer.upload();
    VyrGraphics& graphics = *vyr->pVyrGraphics;
    graphics.dxDevice->setTransform(GfxTransform::World, Matrix4::identity());
    drawInVertexColours(graphics, buffer, type);
}

void drawPoints(std::initializer_list<Point> points, int32_t type) { drawPoints(points.begin(), points.size(), type); }

} // namespace

void drawFilledRect(float left, float top, float right, float bottom, UColor color)
{
    // A strip forms its triangles from points 0, 1, 2 and 1, 2, 3, so the corners go in a zigzag.
    // Listed around the edge, the two triangles would overlap and leave part of the rectangle
    // empty.
    drawPoints({{left, top, color}, {right, top, color}, {left, bottom, color}, {right, bottom, color}},
               VertexBuffer::TRIANGLESTRIP);
}

void drawRectOutline(float left, float top, float right, float bottom, UColor color)
{
    // The first corner is repeated because a line strip does not close itself: five points give
    // the four sides.
    drawPoints({{left, top, color}, {right, top, color}, {right, bottom, color}, {left, bottom, color},
                {left, top, color}},
               VertexBuffer::LINESTRIP);
}

void drawPoint(float x, float y, UColor color) { drawPoints({{x, y, color}}, VertexBuffer::POINTLIST); }

void drawTriangle(const float (&x)[3], const float (&y)[3], const UColor (&colors)[3])
{
    drawPoints({{x[0], y[0], colors[0]}, {x[1], y[1], colors[1]}, {x[2], y[2], colors[2]}}, VertexBuffer::TRIANGLELIST);
}

void drawLine(float x1, float y1, float x2, float y2, UColor startColor, UColor endColor)
{
    drawPoints({{x1, y1, startColor}, {x2, y2, endColor == 0 ? startColor : endColor}}, VertexBuffer::LINESTRIP);
}

void drawLineStrip(const std::vector<V3>& points, UColor color)
{
    if (points.size() < 2) {
        return;
    }
    // The strip of n points becomes n - 1 joined segments in one draw.
    std::vector<Point> strip;
    strip.reserve(points.size());
    for (const V3& p : points) {
        strip.push_back({p.x, p.y, color});
    }
    drawPoints(strip.data(), strip.size(), VertexBuffer::LINESTRIP);
}

void drawLineList(const std::vector<std::pair<V3, UColor>>& points)
{
    if (points.size() < 2) {
        return;
    }
    std::vector<Point> list;
    list.reserve(points.size());
    for (const auto& [p, color] : points) {
        list.push_back({p.x, p.y, color});
    }
    drawPoints(list.data(), list.size(), VertexBuffer::LINELIST);
}
